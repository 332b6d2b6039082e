target_sources(formrt PRIVATE
  layout/layout_parser.cpp
)
