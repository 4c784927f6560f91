// The settings that a document passes on to the layers below.

#include "document/IGES_DocumentTag.h"
#include "document/IGES_OptionDoc.h"
#include "file/iges_api.h"

using Doc = IGES_OptionDoc;

// The message callback is the one member used here. The result is true whatever happens, so it
// says nothing about whether messages will arrive.
bool IGES_DocumentTag::init(const VEREV_CallbackStr& callbacks)
{
    verev_MesgMgr::InitDatMesg(callbacks.messageCallback);
    return true;
}

// One line to a setting.
// clang-format off
int IGES_DocumentTag::mask_Entities(int count, const int* types) { return api_iges_mask_entities(count, types); }
// Masks single entities by their directory entry numbers, where the function above masks by type.
// In both, count must match the length of the array.
int IGES_DocumentTag::mask_By_DE(int count, const int* des) { return api_iges_mask_entities_with_DE(count, des); }

// These getters and the setters below go to static functions of IGES_OptionDoc, so a setting made
// through one document holds for the others too.
bool IGES_DocumentTag::getReadCurvesFromFile() { return Doc::getReadCurvesFromFile(); }
bool IGES_DocumentTag::getReadFacesFromFile() { return Doc::getReadFacesFromFile(); }
bool IGES_DocumentTag::getReadGroupEntFromFile() { return Doc::getReadGroupEntFromFile(); }
bool IGES_DocumentTag::getReadSolidsFromFile() { return Doc::getReadSolidsFromFile(); }
bool IGES_DocumentTag::getReadUntrimmedSurfacesFromFile() { return Doc::getReadUntrimmedSurfacesFromFile(); }

// The setters of this group return 1 whatever they are given, so their result is no sign of
// success.
int IGES_DocumentTag::setReadCurvesFromFile(bool on) { Doc::setReadCurvesFromFile(on); return 1; }
int IGES_DocumentTag::setReadFacesFromFile(bool on) { Doc::setReadFacesFromFile(on); return 1; }
int IGES_DocumentTag::setReadGroupEntFromFile(bool on) { Doc::setReadGroupEntFromFile(on); return 1; }
int IGES_DocumentTag::setReadMaskInclusive(bool on) { Doc::setReadMaskInclusive(on); return 1; }
int IGES_DocumentTag::setReadSolidsFromFile(bool on) { Doc::setReadSolidsFromFile(on); return 1; }
int IGES_DocumentTag::setReadSubfigEntFromFile(bool on) { Doc::setReadSubfigEntFromFile(on); return 1; }
int IGES_DocumentTag::setReadUntrimmedSurfacesFromFile(bool on) { Doc::setReadUntrimmedSurfacesFromFile(on); return 1; }

// For the write settings the result comes from IGES_OptionDoc and is passed on as it is. The
// getters give the value through the reference argument.
bool IGES_DocumentTag::getEOLcharLenForWrite(int& length) { return Doc::getEOLcharLenForWrite(length); }
bool IGES_DocumentTag::setEOLcharLenForWrite(int length) { return Doc::setEOLcharLenForWrite(length); }
bool IGES_DocumentTag::getIGESUnitForWrite(VEXAString& name) { return Doc::getIGESUnitForWrite(name); }
bool IGES_DocumentTag::setIGESUnitForWrite(const char* name) { return Doc::setIGESUnitForWrite(name); }
// clang-format on
