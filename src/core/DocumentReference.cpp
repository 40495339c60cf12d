/*
 * Defines the out-of-line default destructor of TDocumentReference.
 */
#include "core/DocumentReference.h"

namespace morivo {

TDocumentReference::~TDocumentReference() = default;

}  // namespace morivo
