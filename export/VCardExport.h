// The address book for contact programs: a vCard 4.0 file (UTF-8, CR LF,
// lines folded at 75 octets) with one card per mail/phone entry.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/ByteSink.h"

#include <string>

// The cards of the mail-entry list, in list order: the name (FN), the e-mail
// address (EMAIL), the mobile phone (TEL;TYPE=cell) and, as NOTE, the "other"
// text and the memo of the entry's row. An entry without a name is named by
// its address or phone; an entry with nothing at all makes no card. Each
// card goes to out as soon as it is made.
void WriteVCard(const CDocumentRecords& records, CByteSink& out);
// The same file as one string.
std::string FormatVCard(const CDocumentRecords& records);

// The UID of a card, made from the entry's page and row, so that the same
// entry gives the same UID at every export. index counts the entries of one
// row from 0; a row has more than one only in a file that holds two.
std::string MailCardUid(int page, int row, int index);
