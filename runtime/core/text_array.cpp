/*
 * Allocates text arrays whose elements start as null, the empty text, and frees an owned array's
 * elements before the block that holds their pointers.
 */
#include "text_array.h"

namespace rt {

TextArray* heap_text_array(uint32_t n) {
    auto* array = static_cast<TextArray*>(heap_alloc(sizeof(TextArray) + n * sizeof(Text*)));
    array->dimensions = 1;
    array->size = n;
    for (uint32_t i = 0; i < n; ++i)
        array->elements()[i] = nullptr;
    return array;
}

OwnedTextArray::~OwnedTextArray() {
    if (!array_)
        return;
    for (Text* element : array_->view())
        heap_free(element);
    heap_free(array_);
}

}  // namespace rt
