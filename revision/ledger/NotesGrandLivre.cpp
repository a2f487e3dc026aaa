/*
 * Turns the ledger's exercise choice into the offset stored with account notes, counts the notes
 * of an account, and copies ledger lines into computed notes. ExerciceNotesChoix gives the offset
 * that NbNotesEntete counts by, except for a company user, whose count ignores it. The transfer
 * takes its offset from the revision date instead, builds each text with TexteNoteCalculLigne and
 * adds the notes one by one.
 */
#include "revision/ledger/NotesGrandLivre.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "revision/NotesCompte.h"

namespace kel {

// Item 0 gives 0, item 1 gives 10 and item 3 gives 2. The comparison is tested first, and a
// negative IndexTsExAnt never matches.
int32_t ExerciceNotesChoix(const TGrandLivreRevision& Donnees) {
  int32_t i = Donnees.IndexExercice;
  if (Donnees.EstComparatif()) i = RevisionApresFinExercice() ? 1 : 0;
  else if (Donnees.IndexTsExAnt() >= 0 && i == Donnees.IndexTsExAnt()) i = 2;
  if (i <= 0) return 0;
  return i == 1 ? 10 : i - 1;
}

int32_t NbNotesEntete(const std::string& Compte, int32_t Exercice, bool AccesEntreprise) {
  if (Compte.empty()) return 0;
  if (!AccesEntreprise) return NbNotesCompte(Compte, Exercice);
  // The client note is written without exercise offset: a row without one is of N.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT COUNT(*) AS NB FROM NOTES_COMPTE WHERE CPT_CODE = :CPT_CODE AND NC_TYP = :NC_TYP AND (NC_EXE = 0 OR NC_EXE IS NULL)", false);
  q->ParamByName("CPT_CODE").SetValue(Variant(Compte));
  q->ParamByName("NC_TYP").SetValue(Variant(static_cast<int32_t>(NoteTypeClient)));
  q->Open();
  return q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
}

std::string TexteNoteCalculLigne(const TLigneNoteCalcul& Ligne) {
  // Without a date the text still starts with the joining blank.
  std::string texte = (Ligne.Date == 0 ? std::string() : DateToStr(Ligne.Date)) + " " + Ligne.Journal + " " + Ligne.Piece + " " +
                      Ligne.Libelle;
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  return texte;
}

int32_t TransfererLignesNotesCalcul(const std::vector<TLigneNoteCalcul>& Lignes) {
  const int32_t exercice = RevisionApresFinExercice() ? 10 : 0;
  int32_t nombre = 0;
  for (const TLigneNoteCalcul& l : Lignes) {
    TNoteTexteCompte note;
    note.Texte = TexteNoteCalculLigne(l);
    note.Formule = KELFormater::Nombre(l.Solde, ktcMonnetaire);
    AjouterNoteCompte(true, l.Compte, exercice, note);
    ++nombre;
  }
  return nombre;
}

}  // namespace kel
