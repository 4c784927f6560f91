#pragma once

#include "entities/iges_genpoint.h"
#include "toolkit/base/VEXAHashMap.h"
#include "topology/Handles.h"

#include <map>

/// The vertices made so far in one scope of a body.
class IGES_BodyVertexMap {
public:
    VEXAHashMap<iges_genpoint3Handle, IGES_VertexTagHandle> byObject;
    /// Points within 1e-6 of each other are one key. That order is not transitive, which a tree bears.
    std::map<iges_genpoint3, IGES_VertexTagHandle> byPosition;
};
