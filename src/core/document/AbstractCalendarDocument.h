#pragma once
// A document that contributes series items to the merged view: a data file,
// or a rokuyo module with its single item.

#include "core/references/DocumentReference.h"

namespace morivo {

class TSeriesItemManager;

class TAbstractCalendarDocument : public TDocumentReference {
public:
    // Appends the document's series items to the manager's evaluation order.
    virtual void RegisterSeriesItems(TSeriesItemManager& manager) = 0;
};

}  // namespace morivo
