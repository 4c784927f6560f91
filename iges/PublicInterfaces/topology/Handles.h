#pragma once

/// \file
/// The handles of the topology tags, and who owns whom.
///
///     body -> solid part -> lump -> shell -> face -> loop -> coedge -> edge -> vertex
///          -> sheet part ---------> shell
///          -> wire part -------------------------------------------> edge, dot vertex
///
/// - Each arrow is a counted handle, and so is every link back up (shell to lump, face to shell,
///   loop to face, coedge to loop, edge to first coedge, vertex to edges) or sideways (next,
///   previous, partner). A handle to a tag therefore never dangles, but the tags form cycles.
/// - The body owns the whole graph. `IGES_BodyTag::release`, which its destructor and `Postprocess`
///   call, runs `unHook` down the arrows. That cuts the links up and sideways and drops the geometry;
///   the arrows stay, so each tag dies with the last handle above it. Only the first coedge of an edge
///   keeps its link to the next partner: the partners cut theirs, so the ring is open, and the link
///   dies with that coedge. Hold the body for as long as you use its tags. Before they let the parts
///   go, the destructor and `Postprocess` also let go of the arrows below a solid, lump or shell that
///   nobody else holds, each as soon as it is unhooked; what somebody holds keeps its arrows all the
///   same.
/// - Tags know their body by a plain pointer, which `unHook` clears.
/// - Whoever builds a tag outside a body owns it as a body would, and must `unHook` it.
/// - `unHook` takes down shared edges and vertices too. To take one piece out of a graph that lives
///   on, use `detach`, which leaves whole whatever a neighbour still uses.
/// - A constructor that throws has already cut every link to the tag it was making.
///
/// One thread at a time builds, changes or walks a body; different bodies are independent. The
/// kept toolkit geometry (`GetCurve`, `GetPCurve`, `GetSurface`) may be asked for from any thread.
///
/// Indices count from 0 unless stated, and one out of range gives a null handle.

#include "toolkit/base/VEXAHandle.h"

class Gk_Envelope;
class IGES_BodyTag;
class Iges_SolidBody;
class Iges_SheetBody;
class Iges_WireBody;
class IGES_LumpTag;
class IGES_ShellTag;
class IGES_FaceTag;
class IGES_LoopTag;
class IGES_CoedgeTag;
class IGES_EdgeTag;
class IGES_VertexTag;

using Gk_EnvelopeHandle = VEXAHandle<Gk_Envelope>;
using IGES_BodyTagHandle = VEXAHandle<IGES_BodyTag>;
using Iges_SolidBodyHandle = VEXAHandle<Iges_SolidBody>;
using Iges_SheetBodyHandle = VEXAHandle<Iges_SheetBody>;
using Iges_WireBodyHandle = VEXAHandle<Iges_WireBody>;
using IGES_LumpTagHandle = VEXAHandle<IGES_LumpTag>;
using IGES_ShellTagHandle = VEXAHandle<IGES_ShellTag>;
using IGES_FaceTagHandle = VEXAHandle<IGES_FaceTag>;
using IGES_LoopTagHandle = VEXAHandle<IGES_LoopTag>;
using IGES_CoedgeTagHandle = VEXAHandle<IGES_CoedgeTag>;
using IGES_EdgeTagHandle = VEXAHandle<IGES_EdgeTag>;
using IGES_VertexTagHandle = VEXAHandle<IGES_VertexTag>;
