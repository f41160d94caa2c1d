// Serialisation of the four record classes, fields in file order.
#include "model/Jikoku.h"
#include "model/Mail.h"
#include "model/Nenpi.h"
#include "model/Text.h"

// The order of fields in each Serialize below is the file layout. The loading branch has to name
// the same fields in the same order as the storing branch, or every value after the difference is
// read from the wrong place.
IMPLEMENT_SERIAL(CText)
IMPLEMENT_SERIAL(CMail)
IMPLEMENT_SERIAL(CJikoku)
IMPLEMENT_SERIAL(CNenpi)

void CText::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << caretLine << lineCount << key1 << key2 << key3 << text;
    else
        ar >> caretLine >> lineCount >> key1 >> key2 >> key3 >> text;
}

void CMail::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << row << page << name << email << phone << other;
    else
        ar >> row >> page >> name >> email >> phone >> other;
}

void CJikoku::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << station << direction;
        // No count precedes the lines, so loading takes as many as the array holds.
        for (const CString& line : lines) ar << line;
        ar << dayType << page << note;
    } else {
        ar >> station >> direction;
        for (CString& line : lines) ar >> line;
        ar >> dayType >> page >> note;
    }
}

CNenpi::CNenpi() {
    // Converted once, at the first construction. Loading then overwrites the name.
    static const CString defaultName = SystemText("ｸﾘｯｸして車名を入力");
    carName = defaultName;
}

void CNenpi::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << carName << fuelType;
        // All kStoredSlots slots are stored, used or not, and count follows them, so loading
        // cannot use it to end the loop early.
        for (int i = 0; i < kStoredSlots; ++i) ar << dates[i] << yen[i] << ryou[i] << kyori[i];
        ar << page << comment << count;
    } else {
        ar >> carName >> fuelType;
        for (int i = 0; i < kStoredSlots; ++i) ar >> dates[i] >> yen[i] >> ryou[i] >> kyori[i];
        ar >> page >> comment >> count;
    }
}
