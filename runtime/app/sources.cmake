target_sources(app PRIVATE
  app/application_main.cpp
  app/layout_schema.cpp
  app/load_window.cpp
  app/message_loop.cpp
  app/runtime_init.cpp
)
