target_sources(formrt PRIVATE
  picture/bmp_decoder.cpp
  picture/bmp_file.cpp
  picture/byte_cursor.cpp
  picture/decoded_picture.cpp
  picture/dib_info.cpp
  picture/dib_rows.cpp
  picture/gif_decoder.cpp
  picture/icon_decoder.cpp
  picture/jpeg_coefficients.cpp
  picture/jpeg_decoder.cpp
  picture/pcx_decoder.cpp
  picture/picture_memory.cpp
  picture/placement.cpp
  picture/png_decoder.cpp
  picture/recognise.cpp
  picture/resample.cpp
)
