// The booklet models' tables: MODELE (one row per model) and INFOS_MODELE (its lines, a name, "=" and a
// value: the option lines of the booklet windows' controls and one selection line per document, the lines of
// booklet/SelectionsModele.h), in the firm's base (DB_C_COMPTA) and in the dossier's (DB_D_COMPTA), and the
// values of the scratch selection table TMP_ETATS_SEL a model's documents are loaded into.
//
// Guarantees: each operation runs in one level of the model's store (a failure leaves nothing of it); lines are
// inserted with their text as a quoted literal, so a double quote in a label is stored as typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "booklet/SelectionsModele.h"

namespace kel {

class TKELDataBase;

// A stamp set on a document: "#NA" (not applicable) and "#NS" (not significant) are not printed, stay in the
// table of contents and count no page.
void AppliquerTamponSelection(TLigneSelectionModele& Ligne, const std::string& Tampon);
// A model's lines deleted: all of them, or its selection lines only.
void SupprimerLignesModele(TKELDataBase& Base, int32_t Modele, bool SelectionSeule);
// A model and its lines deleted.
void SupprimerModele(TKELDataBase& Base, int32_t Modele);
// A copy of a model under a new number and label: the other columns of the source but MOD_DEFAUT, and every
// line. Its number.
int32_t CopierModele(TKELDataBase& Base, int32_t Source, const std::string& Libelle);
// The rows of TMP_ETATS_SEL in TES_ORDRE order as selection lines (a row without state code as "#DIVERS").
std::vector<TLigneSelectionModele> LignesTableEtatsSel();
// The model's selection lines replaced by one line per row of TMP_ETATS_SEL in TES_ORDRE order (a row
// without state code written "#DIVERS").
void EcrireSelectionsModele(TKELDataBase& Base, int32_t Modele);

}  // namespace kel
