#pragma once

#include "file/Export.h"

#include <optional>

class VEXAIgesHeaderInfo;

/// Process-wide facts about the file in hand.
class VEXAIGES_API IGES_Def {
public:
    /// The values of the units flag, Global parameter 14.
    enum IGES_UNIT : int {
        UnitNotGiven = 0,
        Inch = 1,
        Millimetre = 2,
        UnitByName = 3, ///< Global parameter 15 names the unit.
        Foot = 4,
        Mile = 5,
        Metre = 6,
        Kilometre = 7,
        Mil = 8,
        Micron = 9,
        Centimetre = 10,
        Microinch = 11,
    };

    enum STATUS : int { Reading = 0, Writing = 1 };

    /// Who wrote the file, by the texts in Global parameters 5 and 6.
    enum SENDING_SYSTEM : int {
        UnknownSender = 0,
        Kelda = 1,
        ProEngineer = 2,
        Tessorak = 3,
        Pariges = 4,
        KoraWriter = 5,
        VandrixKora = 6,
        VandrixGeneric = 7,
        Autodesk = 8,
        Ideas = 9,
        UgIges = 10,
        Visi16 = 11,
    };

    enum RECEIVING_SYSTEM : int { UnknownReceiver = 0, KoraReceiver = 1, GenericReceiver = 2 };

    /// Never changed by the library; the unit of the file read is `iges_options::ir_unit_id`.
    static inline IGES_UNIT unit_id = Millimetre;
    static inline STATUS current_status = Reading;

    /// What the calling thread is doing: its override, or else `current_status`.
    [[nodiscard]] static STATUS status();

    /// Changes `status()` for the calling thread alone, until the scope ends.
    class VEXAIGES_API StatusOverride {
    public:
        explicit StatusOverride(STATUS status);
        ~StatusOverride();
        StatusOverride(const StatusOverride&) = delete;
        StatusOverride& operator=(const StatusOverride&) = delete;

    private:
        std::optional<STATUS> previous_;
    };

    /// In the file's unit. A read sets them, and the sender, only when given a header record.
    static inline double tolerance = 0.01;
    static inline double geomtolerance = 0.001;
    static inline double surftolerance = 0.1;

    static inline SENDING_SYSTEM sending_system_id = UnknownSender;
    static inline double sending_system_version = 0.0;
    static inline RECEIVING_SYSTEM receiving_sysytem_id = UnknownReceiver;
};

/// Classifies the sender from a header, and the receiver from `iges_options::ir_processor`.
/// Does nothing for a null header.
VEXAIGES_API void iges_set_sending_system(const VEXAIgesHeaderInfo* header);
/// Sets the three tolerances for the sender last classified, in the unit of the given flag.
VEXAIGES_API void iges_set_tolerances(int unitsFlag);
