// What the standard entry form does with a recognised basket document, without windows: the recognition
// module's description of the document ("INFO.INI" of its folder), the journal proposed for a type of document,
// the warning of a document keyed on a journal of another nature, the label of the unrecognised fields, whether
// the invoice carries VAT, the side of a recognised amount, and the accounts proposed for the base and VAT lines
// from the third party's habits, the alternative base accounts and the dossier's history.
//
// Reads the open dossier's tables; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TGestionCompteurHT;

// The recognition module's description of the document shown: its comment, its file name and its type.
struct TInfosDocumentRoxa {
  std::string Commentaire, NomFichier;
  int32_t TypeDoc = 0;        // 1 purchase invoice, 2 sales invoice, 4 miscellaneous operation
  std::string LibTypeDoc;     // the type's name in double quotes, as the warnings show it
};
// Comment and file name emptied, then read from "INFO.INI" of the recognition folder when it is there
// ("COMMENTAIRE" trimmed, "NOM FICHIER"); "TYPE_DOC" "HA", "VE" or "OD" sets the type and its name, any other
// value leaves them as they were.
void LireInfosDocumentRoxa(TInfosDocumentRoxa& Infos);
// The piece-mode journal of that nature used most recently (its last period); empty when there is none.
std::string JournalPourTypeDocument(int32_t TypeDoc);
// The question asked when the journal's nature is not the document's.
std::string QuestionNatureDocument(const std::string& LibTypeDoc, int32_t NatureJournal);
// The label of the fields the reading missed (DateTexte "0": no date); empty when both were read.
std::string ErreurReconnaissance(const std::string& DateTexte, const std::string& Piece);
// The invoice carries no VAT: a dossier not liable to VAT; otherwise, once the entry has its third party line
// (CompteTiers), an intra-community third party, or a third party whose reference account is intra-community or
// has a VAT code at rate 0 at the document's date (DateTexte "0": today). Without third party line: false.
bool FactureSansTVA(const std::string& CompteTiers, const std::string& DateTexte);
// The side a recognised amount takes: Genre 0 the total, 1 a base, 2 a VAT amount. True: the debit.
bool MontantReconnuAuDebit(int32_t Genre, int32_t NatureJournal, bool Avoir);

// The date proposed for the document on journal Journal: the document's own (DateTexte) when the engine takes it
// (the next exercise included); else the first day of the combos' month when the collaborator changed them
// (MoisChoisi, AnneeChoisie: 0 when not); else the journal's block date when taken; else the first day of the
// journal's last period when taken, today when taken, the start of the exercise at last.
TDateTime DateDocumentProposee(const std::string& Journal, const std::string& DateTexte, int32_t MoisChoisi,
                               int32_t AnneeChoisie);
// A document dated before the exercise: the same day and month of the journal's last entry year (of the current
// year when the journal has none; 28 February for a 29th that year lacks). Any other date unchanged.
TDateTime DateDansExercice(TDateTime Date, const std::string& Journal);

// The second newest entry of the journal with a line on the account; -1 when it has fewer than two.
int32_t AvantDerniereEcritureTiers(const std::string& Journal, const std::string& Compte);
// The first account of that entry's lines that fits: Genre 1 (base) "6", "20" or "21" for a supplier ("7" for a
// customer, CompteTiers beginning with "C"); Genre 2 (VAT) "4456" for a supplier ("4457" or "4452" for a
// customer). Empty for -1, another Genre or no match.
std::string CompteContrepartieHabituel(int32_t EcrCode, int32_t Genre, const std::string& CompteTiers);
// The base account proposed for a recognised base at rate Taux, dated DateTexte ("0": today), in a purchase
// journal (class 6) or not (class 7): the third party's reference account when open and carrying a code of that
// rate; with the alternative base accounts managed (Compteur), the first of its counted accounts that does; the
// account of the class most used with those codes; the first account of the class carrying one. A proposal made
// with the counters on the third party counts one use more. Empty when none.
std::string ProposerCompteHT(const std::string& DateTexte, Currency Taux, bool Achat, const std::string& CompteTiers,
                             TGestionCompteurHT* Compteur);

}  // namespace kel
