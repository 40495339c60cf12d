/*
 * Defines the out-of-line virtual destructor of the abstract reference base class.
 */
#include "core/references/DocumentReference.h"

namespace morivo {

TDocumentReference::~TDocumentReference() = default;

}  // namespace morivo
