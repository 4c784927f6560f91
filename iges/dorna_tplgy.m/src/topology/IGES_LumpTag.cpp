/*
 * Builds the shell tags of a solid 186, the outer shell first and then its voids, and later takes
 * them apart. The outer shell is required, and failing to build it fails the lump; a void that
 * fails is only reported. dismantle empties a lump that nobody else holds, and falls back to
 * unHook otherwise.
 */
#include "topology/IGES_LumpTag.h"

#include "Building.h"
#include "TagMover.h"
#include "entities/iges_msbo_186.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "topology/IGES_ShellTag.h"

#include <algorithm>

IGES_LumpTag::IGES_LumpTag(const iges_msbo_186Handle& solid, IGES_BodyTag* body) : solid_(solid), body_(body)
{
    if (!solid || !solid->GetShell())
        Gk_ErrMgr::raise("a solid has no outer shell");
    iges::undoOnFailure([this] { setShellTagVector(); }, [this] { unHook(); });
}

void IGES_LumpTag::setShellTagVector()
{
    const auto add = [this](const iges_shell_514Handle& shell, int orientation) {
        shells_.push_back(vexa::make<IGES_ShellTag>(shell, this, body_, orientation));
    };
    shells_.reserve(solid_->GetNoOfVoidShells() + 1);
    add(solid_->GetShell(), solid_->GetFaceShellOrientation());
    // A void left out closes the gap: if the first of two fails, the second is shell 1, so a
    // shell's index does not tell its void's index.
    for (int i = 0; i < solid_->GetNoOfVoidShells(); ++i) {
        const iges_shell_514Handle shell = solid_->GetVoidShell(i);
        if (!shell)
            iges::reportFailedEntity(solid_);
        else if (!vexa::attempt([&] { add(shell, solid_->GetFaceVoidShellOrientation(i)); }))
            iges::reportFailedEntity(shell);
    }
}

iges_entityHandle IGES_LumpTag::getIGESEntity() const
{
    return solid_;
}

IGES_ShellTagHandle IGES_LumpTag::getShellAt(int index) const
{
    return vexa::itemAt(shells_, index);
}

void IGES_LumpTag::apply(const VEXAMorph3D& morph)
{
    iges::TagMover(morph).moveLump(*this);
}

void IGES_LumpTag::dismantle()
{
    const IGES_LumpTagHandle self(this);
    // Besides the owner and `self`, a lump that nobody else reads is held only by its shells' links up.
    const auto linksUp =
        std::ranges::count_if(shells_, [this](const auto& shell) { return shell->getLump().get() == this; });
    // With two shells that both link up, the count must be 4: the owner, `self` and two links. One
    // more means another reader, whose shells must stay listed.
    if (GetReferenceCount() != 2 + static_cast<unsigned>(linksUp)) {
        unHook();
        return;
    }
    for (auto& shell : shells_) {
        shell->dismantle();
        shell.reset();
    }
    shells_.clear();
    body_ = nullptr;
}

void IGES_LumpTag::unHook()
{
    const IGES_LumpTagHandle self(this);
    for (const auto& shell : shells_)
        shell->unHook();
    body_ = nullptr;
}
