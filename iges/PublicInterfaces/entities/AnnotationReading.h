#pragma once

#include "entities/iges_entity.h"

/// Reads the note, leader or dimension at a DE and hands its record to the callbacks of
/// "entities/VEXAIGESFuncCallBacks.h". Gives the entity, valid or not; null for any other type and
/// for a kind that no callback asks for. An entity that is cached already is only returned.
VEXAIGES_API iges_entityHandle iges_read_annotation_by_DE(int de, iges_scan& scan);
