// The note of a stored entry or line (see NoteEcriture.h).
#include "entries/forms/NoteEcriture.h"

#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Table, key and note column of each kind of note.
struct TSourceNote {
  // The pointers refer to string literals and own nothing. These names are formatted straight into
  // the SQL text, since table and column names can't be bound as parameters; they must never come
  // from user input.
  const char *Table, *Cle, *Note;
};
TSourceNote SourceNote(bool ModePiece, bool Historique) {
  if (ModePiece) return Historique ? TSourceNote{"HISTO_ECRITURE", "HE_CODE", "HE_NOTE"}
                                   : TSourceNote{"ECRITURE", "ECR_CODE", "ECR_NOTE"};
  return Historique ? TSourceNote{"HISTO_LIGNE_ECRITURE", "HLE_CODE", "HLE_NOTE"}
                    : TSourceNote{"LIGNE_ECRITURE", "LE_CODE", "LE_NOTE"};
}

}  // namespace

// The members are assigned only once the row is known to exist, so a failed load leaves the
// previously loaded note in place. The caption and accounts come from further queries on the
// lines.
void TNoteEcriture::Charger(int32_t Code, bool ModePiece, bool Historique) {
  const TSourceNote s = SourceNote(ModePiece, Historique);
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT %s, %s FROM %s WHERE %s = %d", s.Cle, s.Note, s.Table,
                                                      s.Cle, Code),
                                false);
  q->Open();
  if (q->RecordCount() != 1) throw EGestion("L'écriture ou la ligne d'écriture n'existe pas !");
  FCode = Code;
  FModePiece = ModePiece;
  FHistorique = Historique;
  FTexte = q->FieldByName(s.Note).AsString();
  const std::string piece = Historique ? "HLE_PIECE" : "LE_PIECE";
  const std::string lignes = Historique ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE";
  // The piece number is stored on the lines, not on the entry. In piece mode the first line by
  // order therefore supplies both the caption's number and the proposed account; in line mode it
  // is the line itself.
  const std::string info =
      ModePiece ? Format("SELECT CPT_CODE, %s FROM %s WHERE (%s = %d) ORDER BY %s", piece, lignes,
                         Historique ? "HE_CODE" : "ECR_CODE", Code, Historique ? "HLE_ORDRE" : "LE_ORDRE")
                : Format("SELECT CPT_CODE, %s FROM %s WHERE (%s = %d)", piece, lignes, s.Cle, Code);
  auto i = KELBdd::CreerRequete("DB_D_COMPTA", info, false);
  i->Open();
  FTitre = ModePiece ? "Note de la pièce" : "Note de la ligne d'écriture";
  FCompte.clear();
  // An entry without lines still loads: its caption stays bare and no account is proposed.
  if (!i->IsEmpty()) {
    if (const std::string p = Trim(i->FieldByName(piece).AsString()); !p.empty()) FTitre += " \"" + p + "\"";
    FCompte = Trim(i->FieldByName("CPT_CODE").AsString());
  }
  FComptes.clear();
  if (ModePiece) {
    // One prefix switches the whole query: for history entry 12 it reads HISTO_LIGNE_ECRITURE with
    // HE_CODE = 12. CPT_CATEG is selected only because DISTINCT needs the sort columns in the
    // list. The inner join drops accounts that COMPTE doesn't hold.
    const std::string prefixe = Historique ? "HISTO_" : "";
    auto c = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT DISTINCT %sLIGNE_ECRITURE.CPT_CODE, CPT_CATEG FROM %sLIGNE_ECRITURE  INNER JOIN COMPTE  ON "
               "%sLIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE  WHERE %s_CODE = %d ORDER BY CPT_CATEG, "
               "%sLIGNE_ECRITURE.CPT_CODE",
               prefixe, prefixe, prefixe, Historique ? "HE" : "ECR", Code, prefixe),
        false);
    c->Open();
    for (c->First(); !c->Eof(); c->Next()) FComptes.push_back(c->Fields()[0]->AsString());
  }
}

void TNoteEcriture::Enregistrer(const std::string& Texte) {
  // A zero FCode means that nothing has been loaded; that case and a history note return silently,
  // without an error.
  if (FHistorique || FCode == 0) return;
  const TSourceNote s = SourceNote(FModePiece, false);
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("UPDATE %s SET %s = :N WHERE %s = :C", s.Table, s.Note, s.Cle),
                                false);
  q->ParamByName("N").SetAsString(Texte);
  q->ParamByName("C").SetAsInteger(FCode);
  q->ExecSQL();
  // Updated after the query, so that Texte() keeps the old note if the write throws.
  FTexte = Texte;
}

bool TNoteEcriture::CompteExiste(const std::string& Compte) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :C", false);
  // Trimmed in the same way as the value inserted by EnvoyerVersNoteCompte, so the account checked
  // is the account written.
  q->ParamByName("C").SetAsString(Trim(Compte));
  q->Open();
  return !q->IsEmpty();
}

bool TNoteEcriture::EnvoyerVersNoteCompte(const std::string& Compte, const std::string& Texte,
                                          const std::function<void()>& AvantAjout) {
  if (!CompteExiste(Compte)) {
    KelMessageDlg::Afficher("Compte non trouvé!", mtInformation, mbOKSeul);
    return false;
  }
  std::string note = Texte;
  // Drops one trailing NUL character, which would otherwise be stored with the note and could make
  // an empty text look filled.
  if (!note.empty() && note.back() == '\0') note.pop_back();
  if (Trim(note).empty()) {
    KelMessageDlg::Afficher("Note vide!", mtInformation, mbOKSeul);
    return false;
  }
  // Runs before the highest code is read, so a NOTES_COMPTE row added by the callback is taken
  // into account in the numbering.
  if (AvantAjout) AvantAjout();
  auto m = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(NC_CODE) AS M FROM NOTES_COMPTE", false);
  m->Open();
  // MAX over an empty table returns one row holding null, hence the IsNull test besides IsEmpty.
  // The first note gets code 1, and after a highest code of 41 the next is 42.
  const int32_t code = m->IsEmpty() || m->FieldByName("M").IsNull() ? 1 : m->FieldByName("M").AsInteger() + 1;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_COL, NC_DATE, NC_TYP) VALUES "
                                "(:K, :C, :N, :L, :D, 0)",
                                false);
  q->ParamByName("K").SetAsInteger(code);
  q->ParamByName("C").SetAsString(Trim(Compte));
  q->ParamByName("N").SetAsString(note);
  q->ParamByName("L").SetAsString(CodeCollaborateur());
  q->ParamByName("D").SetAsDateTime(std::floor(Now()));  // today, without the hour
  q->ExecSQL();
  return true;
}

}  // namespace kel
