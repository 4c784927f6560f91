#include "IGES_VertexPositionMap.h"

#include <bit>
#include <cmath>
#include <utility>

namespace {

/// iges::isBeforeInPosition, without a branch on each coordinate: the list is searched whole, and the
/// branches of its many tests would go either way.
bool isBefore(const VEXAPoint3D& a, const VEXAPoint3D& b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y(), dz = a.z() - b.z();
    const bool byX = !(std::abs(dx) < Gk_Def::FuzzPos);
    const bool byY = !byX & !(std::abs(dy) < Gk_Def::FuzzPos);
    const bool byZ = !byX & !byY & !(std::abs(dz) < Gk_Def::FuzzPos);
    return (byX & (dx < 0)) | (byY & (dy < 0)) | (byZ & (dz < 0));
}

} // namespace

std::optional<std::size_t> IGES_VertexPositionMap::lowerBound(const VEXAPoint3D& position) const
{
    unsigned before = 0;
    for (std::size_t place = 0; place < count_; ++place)
        before |= static_cast<unsigned>(isBefore(positionOf(order_[place]), position)) << place;
    // The keys before the position are the first ones when the bits are a run of ones from the lowest.
    // Their number is then that of the zeros below the next power of two: the baseline x86-64 that this is
    // built for has an instruction that finds the lowest set bit, and none that counts them.
    if ((before & (before + 1)) != 0)
        return std::nullopt;
    return static_cast<std::size_t>(std::countr_zero(before + 1));
}

bool IGES_VertexPositionMap::isKeyAt(std::size_t place, const VEXAPoint3D& position) const
{
    return place < count_ && !isBefore(position, positionOf(order_[place]));
}

IGES_VertexTagHandle& IGES_VertexPositionMap::entryInTree(const VEXAPoint3D& position)
{
    for (std::size_t index = 0; index < count_; ++index)
        tree_[positionOf(index)] = std::move(vertices_[index]);
    count_ = 0;
    inTree_ = true;
    return tree_[position];
}

IGES_VertexTagHandle& IGES_VertexPositionMap::operator[](const VEXAPoint3D& position)
{
    if (inTree_)
        return entryInTree(position);
    const std::optional<std::size_t> place = lowerBound(position);
    if (place && isKeyAt(*place, position))
        return vertices_[order_[*place]];
    if (!place || count_ == kMostListed)
        return entryInTree(position);
    for (std::size_t later = count_; later > *place; --later)
        order_[later] = order_[later - 1];
    order_[*place] = count_;
    positions_[count_] = {position.x(), position.y(), position.z()};
    return vertices_[count_++];
}

IGES_VertexTagHandle IGES_VertexPositionMap::find(const VEXAPoint3D& position) const
{
    if (inTree_) {
        const auto found = tree_.find(position);
        return found == tree_.end() ? nullptr : found->second;
    }
    if (const std::optional<std::size_t> place = lowerBound(position))
        return isKeyAt(*place, position) ? vertices_[order_[*place]] : nullptr;
    // The answer depends on the tree's shape: build the tree that the keys would have made, aside.
    std::map<VEXAPoint3D, std::size_t, IGES_PositionOrder> replayed;
    for (std::size_t index = 0; index < count_; ++index)
        replayed[positionOf(index)] = index;
    const auto found = replayed.find(position);
    return found == replayed.end() ? nullptr : vertices_[found->second];
}

void IGES_VertexPositionMap::clear()
{
    for (std::size_t index = 0; index < count_; ++index)
        vertices_[index].reset();
    count_ = 0;
    inTree_ = false;
    tree_.clear();
}
