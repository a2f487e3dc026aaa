// The dossier's VAT accounts, roots and transfer journal (PARAM_TVA of the revision bases) as the accounts
// settings window keeps them: each value exists at firm level (DB_C_REVISION, the default) and at dossier level
// (DB_D_REVISION, the value used; empty means the firm's). A value is written only when it changed, so that a
// window closed by OK without a change leaves the dossier as it was. Main thread, dossier open with the
// revision bases.
#pragma once

#include <string>
#include <vector>

namespace kel {

// The eight account settings, in the window's order: column and caption.
struct TParamCompteTVA {
  const char* Colonne;
  const char* Libelle;
};
const std::vector<TParamCompteTVA>& ComptesParamTVA();

// A root list of the dossier (trimmed, a trailing NUL removed), the firm's when the dossier's is empty; the
// firm's alone. Line breaks shown as "\n".
std::string LireRacinesParamTVA(const std::string& Colonne);
std::string LireRacinesCabinetParamTVA(const std::string& Colonne);
// Written as the dossier's value, line breaks stored as "\r\n".
void EcrireRacinesParamTVA(const std::string& Colonne, const std::string& Texte);
// The key filter of the roots kept inclusive of tax and of the class-6 roots: a-z upper-cased, then only
// backspace, Enter, "." and digits (Key 0 otherwise).
void FiltrerToucheRacine(char32_t& Key);

// The journals of general operations (nature 4) the transfer journal is chosen among, with their labels.
std::string RequeteJournauxTransfertTVA();
// The dossier's transfer journal, written at once (the row inserted when the table has none).
std::string LireJournalTransfertTVA();
void EcrireJournalTransfertTVA(const std::string& Journal);

}  // namespace kel
