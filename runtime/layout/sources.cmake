target_sources(formrt_layout PRIVATE
  layout/layout_parser.cpp
)
