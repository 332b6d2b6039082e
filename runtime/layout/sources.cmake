target_sources(layout PRIVATE
  layout/layout_parser.cpp
)
