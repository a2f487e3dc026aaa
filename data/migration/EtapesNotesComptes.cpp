// The account notes moved into their tables, and the cleaning of the client notes the move duplicated (see
// EtapesDossierCompta.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/migration/EtapesDossierCompta.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Two steps work on an accounting dossier's notes. The first reads the notes held in columns of
// COMPTE and ARCHIVAGE_NOTES, turns each into an INSERT text for NOTES_COMPTE or NOTES_CAL_COMPTE,
// and runs the whole list once both readers have finished. The second deletes surplus client notes
// from NOTES_COMPTE. The small helpers produce SQL literals, so the builders only join strings,
// and column lists and value lists have to stay in the same order. Each step opens its own base
// under the alias below.
constexpr const char* AliasNotes = "DB_MAJ_D_COMPTA";

// Whitespace alone counts as blank, which the <> "" test of the COMPTE query does not filter out.
bool Vierge(const std::string& Texte) { return Trim(Texte).empty(); }

// A note text as stored: without its trailing NUL, every character kept (double quotes included).
std::string NoteNettoyee(const std::string& Texte) { return KELMemo::Formater(Texte); }

std::string BooleenNote(const TField& Champ) { return KELValSQLJet::Instance().Booleen(DrapeauEtape(Champ)); }

// A null date is passed on as 0, the same value the calculation lines give for NCC_DATE_REV.
std::string DateNote(const TField& Champ) { return LitteralDateCalendrier(Champ.IsNull() ? 0 : Champ.AsDateTime()); }

// One line of a calculation note: its text and its formula (the first and fourth fields are not kept).
struct TLigneCalcul {
  std::string Texte, Formule;
};

// The groups of four tab-ended fields of a calculation note, cut until the rest is blank.
std::vector<TLigneCalcul> LignesCalcul(const std::string& Note) {
  // The fields are read by position: with tabs between them, "x, Total, 2+3, y" gives the text
  // "Total" and the formula "2+3". The loop relies on each extraction removing what it read from
  // reste.
  std::vector<TLigneCalcul> lignes;
  std::string reste = Note;
  while (!Vierge(reste)) {
    // The result is dropped, but the call is needed to move past the first field; the same goes
    // for the fourth one below. Without both, the next group would start on the wrong field.
    KELChaine::ExtraireEltSyntaxical(reste, '\t');
    TLigneCalcul ligne;
    ligne.Texte = KELChaine::ExtraireEltSyntaxical(reste, '\t');
    ligne.Formule = KELChaine::ExtraireEltSyntaxical(reste, '\t');
    KELChaine::ExtraireEltSyntaxical(reste, '\t');
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

// The inserts of the calculation lines of Note: each line whose text or formula is not blank, with the
// columns and values that every line of this note shares.
void AjouterLignesCalcul(std::vector<std::string>& Insertions, const std::string& Note, bool TexteRogne,
                         bool FormuleRognee, const std::string& Colonnes, const std::string& Valeurs) {
  for (const TLigneCalcul& l : LignesCalcul(NoteNettoyee(Note))) {
    // A line with only a text or only a formula is kept; it takes both being blank to drop it.
    if (Vierge(l.Texte) && Vierge(l.Formule)) continue;
    // Text and formula are appended last on both sides, so Colonnes and Valeurs must name the same
    // number of columns in the same order.
    Insertions.push_back("INSERT INTO NOTES_CAL_COMPTE (" + Colonnes + ", NCC_TXT, NCC_FORMULE) VALUES (" + Valeurs +
                         ", " + LitteralTexteEtape(TexteRogne ? Trim(l.Texte) : l.Texte) + ", " +
                         LitteralTexteEtape(FormuleRognee ? Trim(l.Formule) : l.Formule) + ")");
  }
}

// The notes of one exercise of an account (Suffixe "" or "_NP1"): ordinary note and calculation lines.
struct TNotesExercice {
  // All four members are SQL text ready to paste into a VALUES list. Drapeaux holds three values
  // already separated by commas, so it fills three columns: permanent, pending and settled.
  std::string Exercice, Drapeaux, Collaborateur, Date;
};

// Suffixe is added to every column name, so "_NP1" reads CPT_PERM_NP1 and its neighbours from the
// current row of Q. Exercice is only the number to store.
TNotesExercice LireExercice(TKELQuery& Q, const std::string& Suffixe, int Exercice) {
  return {std::to_string(Exercice),
          BooleenNote(Q.FieldByName("CPT_PERM" + Suffixe)) + ", " + BooleenNote(Q.FieldByName("CPT_PT_SUSPENS" + Suffixe)) +
              ", " + BooleenNote(Q.FieldByName("CPT_PT_REGLE" + Suffixe)),
          LitteralTexteOuNul(Q.FieldByName("CPT_COL_NOTA" + Suffixe)), DateNote(Q.FieldByName("CPT_DATE_NOTA" + Suffixe))};
}

std::string InsertionNote(const std::string& Compte, const std::string& Note, const TNotesExercice& E) {
  return "INSERT INTO NOTES_COMPTE (CPT_CODE, NC_PER, NC_SUS, NC_REG, NC_EXE, NC_NOTE, NC_COL, NC_DATE) VALUES (" +
         LitteralTexteEtape(Compte) + ", " + E.Drapeaux + ", " + E.Exercice + ", " + LitteralTexteEtape(Note) + ", " +
         E.Collaborateur + ", " + E.Date + ")";
}

// Typed notes carry no exercise, collaborator or date: those columns are left out of the INSERT.
std::string InsertionNoteTypee(const std::string& Compte, int Type, const std::string& Note) {
  return Format("INSERT INTO NOTES_COMPTE (CPT_CODE, NC_TYP, NC_NOTE) VALUES (%s, %d, %s)", LitteralTexteEtape(Compte),
                Type, LitteralTexteEtape(Note));
}

// The count of a note table, read with three attempts; 0 when it cannot be read.
int32_t CompterNotes(TKELDataBase& Base, const std::string& Table) {
  int32_t nombre = 0;
  EssayerLecture([&] {
    nombre = KELBdd::CreerRequete(Base, "SELECT COUNT(*) AS NB FROM " + Table)->FieldByName("NB").AsInteger();
  });
  return nombre;
}

// Only gathers statements, in account order; nothing is written here.
void NotesDesComptes(TKELDataBase& Base, std::vector<std::string>& Insertions) {
  const char* const colonnes[] = {"CPT_NOTA", "CPT_NOTA_NP1", "CPT_CALCUL", "CPT_CALCUL_NP1", "CPT_NOTE_TIERS",
                                  "CPT_POSTE_NOTE", "CPT_NOTE_CLIENT_FINAL"};
  std::string condition;
  // Joins one test per column with OR, giving (CPT_NOTA IS NOT NULL AND CPT_NOTA <> "") OR (...),
  // so accounts with no note at all are not fetched.
  for (const char* c : colonnes)
    condition += Format("%s(%s IS NOT NULL AND %s <> \"\")", condition.empty() ? "" : " OR ", c, c);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT * FROM COMPTE WHERE " + condition + " ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    const std::string nota = q->FieldByName("CPT_NOTA").AsString();
    const std::string notaNP1 = q->FieldByName("CPT_NOTA_NP1").AsString();
    // Exercise 0 is the current one and 10 the next; the archives use 1 to 9, so the numbers never
    // collide.
    const TNotesExercice courant = LireExercice(*q, "", 0);
    const TNotesExercice suivant = LireExercice(*q, "_NP1", 10);
    if (!Vierge(nota) || !Vierge(notaNP1)) {
      if (!nota.empty()) Insertions.push_back(InsertionNote(compte, NoteNettoyee(nota), courant));
      if (!Vierge(notaNP1)) Insertions.push_back(InsertionNote(compte, NoteNettoyee(notaNP1), suivant));
    }
    const std::string poste = q->FieldByName("CPT_POSTE_NOTE").AsString();
    // The types stored in NC_TYP are 1 for the CPT_POSTE_NOTE text, 2 for the client note and 3
    // for the third-party note. Type 2 is the one the cleaning step selects.
    if (!Vierge(poste)) Insertions.push_back(InsertionNoteTypee(compte, 1, Trim(NoteNettoyee(poste))));
    const std::string client = q->FieldByName("CPT_NOTE_CLIENT_FINAL").AsString();
    if (!Vierge(client)) Insertions.push_back(InsertionNoteTypee(compte, 2, Trim(NoteNettoyee(client))));
    const std::string calcul = q->FieldByName("CPT_CALCUL").AsString();
    const std::string calculNP1 = q->FieldByName("CPT_CALCUL_NP1").AsString();
    if (!Vierge(calcul) || !Vierge(calculNP1)) {
      // Ten columns, matched one for one by the lambda below, where E.Drapeaux supplies NCC_PER,
      // NCC_SUS and NCC_REG together.
      const std::string colonnesCalcul = "CPT_CODE, NCC_ORI, NCC_DATE_REV, NCC_PER, NCC_SUS, NCC_REG, NCC_EXE, NCC_COL, "
                                         "NCC_DATE, NCC_JS";
      const auto valeurs = [&](const TNotesExercice& E) {
        return LitteralTexteEtape(compte) + ", \"\", " + LitteralDateCalendrier(0) + ", " + E.Drapeaux + ", " +
               E.Exercice + ", " + E.Collaborateur + ", " + E.Date + ", FALSE";
      };
      if (!calcul.empty()) AjouterLignesCalcul(Insertions, calcul, true, false, colonnesCalcul, valeurs(courant));
      if (!Vierge(calculNP1)) AjouterLignesCalcul(Insertions, calculNP1, false, true, colonnesCalcul, valeurs(suivant));
    }
    const std::string tiers = q->FieldByName("CPT_NOTE_TIERS").AsString();
    if (!Vierge(tiers)) Insertions.push_back(InsertionNoteTypee(compte, 3, NoteNettoyee(tiers)));
  }
}

void NotesArchivees(TKELDataBase& Base, std::vector<std::string>& Insertions) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT * FROM ARCHIVAGE_NOTES ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    // Each archive row holds nine exercises side by side, in columns ending in 1 to 9; that digit
    // is also the exercise stored.
    for (int i = 1; i <= 9; ++i) {
      const std::string n = std::to_string(i);
      // The flags stay empty because neither archive INSERT names the flag columns; pasting them
      // would leave a hole in the VALUES list.
      const TNotesExercice archive{n, "", LitteralTexteOuNul(q->FieldByName("AN_COL_NOTA_N" + n)),
                                   DateNote(q->FieldByName("AN_DATE_NOTA_N" + n))};
      const std::string calcul = q->FieldByName("AN_C" + n).AsString();
      if (!Vierge(calcul))
        AjouterLignesCalcul(Insertions, calcul, true, false, "CPT_CODE, NCC_DATE_REV, NCC_EXE, NCC_COL, NCC_DATE, NCC_JS",
                            LitteralTexteEtape(compte) + ", " + LitteralDateCalendrier(0) + ", " + n + ", " +
                                archive.Collaborateur + ", " + archive.Date + ", FALSE");
      const std::string note = q->FieldByName("AN_N" + n).AsString();
      if (!Vierge(note))
        Insertions.push_back("INSERT INTO NOTES_COMPTE (CPT_CODE, NC_EXE, NC_NOTE, NC_COL, NC_DATE) VALUES (" +
                             LitteralTexteEtape(compte) + ", " + n + ", " + LitteralTexteEtape(NoteNettoyee(note)) + ", " +
                             archive.Collaborateur + ", " + archive.Date + ")");
    }
  }
}

}  // namespace

void TMajNotesComptes::Executer() {
  TBaseEtapeDossier etape(AliasNotes);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  // Rows in either table stop the step, so a second run does not insert the same notes again.
  if (CompterNotes(base, "NOTES_COMPTE") + CompterNotes(base, "NOTES_CAL_COMPTE") != 0) return;
  // Everything is gathered before anything is written: a reading error leaves the note tables empty.
  std::vector<std::string> insertions;
  NotesDesComptes(base, insertions);
  NotesArchivees(base, insertions);
  DansBlocEcriture(base, [&] {
    for (const std::string& insertion : insertions) KELBdd::ExecuterSQL(base, insertion);
  });
}

// Rows come sorted by account, then by NC_CODE, so the first row of an account is its lowest code.
// That row is kept if its note is not blank, and the others are deleted. With codes 5 and 9 filled
// for account 401 and a blank 7 for 411, the list becomes "9, 7".
void TMajNettoyageNotesClient::Executer() {
  TBaseEtapeDossier etape(AliasNotes);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::string codes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        etape.Base, "SELECT NC_CODE, CPT_CODE, NC_NOTE FROM NOTES_COMPTE WHERE NC_TYP = 2 AND NC_EXE = 0 ORDER BY "
                    "CPT_CODE, NC_CODE");
    // Starts without a value, so the first row always counts as a new account, even if its code is
    // an empty string.
    std::optional<std::string> precedent;
    for (; !q->Eof(); q->Next()) {
      const std::string compte = q->FieldByName("CPT_CODE").AsString();
      const bool garde = compte != precedent && !Vierge(q->FieldByName("NC_NOTE").AsString());
      precedent = compte;
      if (!garde) codes += (codes.empty() ? "" : ", ") + std::to_string(q->FieldByName("NC_CODE").AsInteger());
    }
  }
  // The query above is released at the end of its block, before this delete. With nothing to
  // remove the statement is skipped, since an empty IN () is not valid SQL.
  if (!codes.empty()) KELBdd::ExecuterSQL(etape.Base, "DELETE FROM NOTES_COMPTE WHERE NC_CODE IN (" + codes + ")");
}

}  // namespace kel
