target_sources(core PRIVATE
  core/event_hold.cpp
  core/fatal.cpp
  core/files.cpp
  core/font_families.cpp
  core/gbk.cpp
  core/heap.cpp
  core/message_box.cpp
  core/number_text.cpp
  core/picture_log.cpp
  core/sfnt_names.cpp
  core/text.cpp
  core/text_array.cpp
)
