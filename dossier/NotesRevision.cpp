// Review notes of a dossier (see NotesRevision.h).
#include "dossier/NotesRevision.h"

#include <algorithm>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// The firm's categories, feeding rules and cycles are read through one alias and the dossier's
// notes, accounts and marks through the other. The code therefore matches the two in memory
// instead of joining them in SQL. DESTINATAIRE_NOTE is the dossier's table here; the revision
// module opens one of the same name under DB_C_COMPTA.
const char* const AliasDossierNotes = "DB_D_COMPTA";
const char* const AliasCabinetNotes = "DB_C_COMPTA";

// Text values go into the statements of this unit as literals made by its Texte, codes included; a
// new statement should do the same, or a quote in a code would break it.
const KELValSQL& SQLNotes() { return KELValSQLJet::Instance(); }

// Serves the error traces only; no decision rests on the name.
const char* NomEtatTableNotes(TDataSetState Etat) {
  switch (Etat) {
    case dsInactive: return "dsInactive";
    case dsBrowse: return "dsBrowse";
    case dsEdit: return "dsEdit";
    case dsInsert: return "dsInsert";
    case dsSetKey: return "dsSetKey";
    case dsCalcFields: return "dsCalcFields";
    default: return "dsFilter";
  }
}

// Suffix of the marks of an exercise in CYCLE_VAL_SURV.
const char* SuffixeMarquesNotes(int Exercice) { return Exercice == ExerciceNoteNP1 ? "_NP1" : ""; }

// The search resumes after the inserted text, so a replacement that contains De is not replaced
// again. De must not be empty: an empty text is found everywhere and the loop would not end.
std::string RemplacerNotes(std::string Texte, const std::string& De, const std::string& Par) {
  for (size_t p = Texte.find(De); p != std::string::npos; p = Texte.find(De, p + Par.size())) Texte.replace(p, De.size(), Par);
  return Texte;
}

// An empty text counts as blank, since nothing other than a blank is found in it.
bool EstBlancNotes(const std::string& Texte) { return Texte.find_first_not_of(" \t\r\n") == std::string::npos; }

// Without text the paragraph has no segment at all; the synthesis uses it as an empty line.
TParagrapheRTF ParagrapheNotes(const std::string& Texte = std::string(), bool Gras = false) {
  TParagrapheRTF p;
  if (!Texte.empty()) {
    TSegmentRTF s;
    s.Texte = Texte;
    s.Format.Gras = Gras;
    p.Segments.push_back(s);
  }
  return p;
}

void AjouterParagrapheNotes(TDocumentRTF& Document, TParagrapheRTF Paragraphe) {
  TBlocRTF b;
  b.Paragraphe = std::move(Paragraphe);
  Document.Blocs.push_back(std::move(b));
}

// A plain note: one paragraph per line.
void AjouterTexteNotes(TDocumentRTF& Document, const std::string& Texte, const std::string& Suite = std::string()) {
  // The pair goes first: replacing "\r" before it would turn "a\r\nb" into "a\n\nb" and add an
  // empty paragraph.
  const std::string t = RemplacerNotes(RemplacerNotes(Texte, "\r\n", "\n"), "\r", "\n");
  size_t debut = 0;
  for (;;) {
    // Each pass writes one line, and the last one, with no line end after it, receives Suite.
    // "a\nb" with the suffix "\t12,50" gives "a" and "b\t12,50". An empty text still gives one
    // paragraph, and a text ending with a line end puts Suite alone on the last.
    const size_t fin = t.find('\n', debut);
    if (fin == std::string::npos) {
      AjouterParagrapheNotes(Document, ParagrapheNotes(t.substr(debut) + Suite));
      return;
    }
    AjouterParagrapheNotes(Document, ParagrapheNotes(t.substr(debut, fin - debut)));
    debut = fin + 1;
  }
}

std::unique_ptr<TKELQuery> RequeteNotes(const std::string& Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql); }

}  // namespace

// The gate of the writing functions below, which return silently for other exercises. The reading
// ones do not use it, so earlier years can still be shown.
bool ExerciceNoteModifiable(int Exercice) { return Exercice == ExerciceNoteN || Exercice == ExerciceNoteNP1; }

// Turns a position in the list of exercises into an exercise: 0 or less is N, 1 is N+1, then 2
// gives 1, 3 gives 2 and so on, the number of years back.
int ExerciceDeLEntree(int Entree) { return Entree <= 0 ? ExerciceNoteN : Entree == 1 ? ExerciceNoteNP1 : Entree - 1; }

// The number goes into the name without a range check: 2 gives "NOTE_CYCLE_N2", and the table must
// have that column.
std::string ColonneNoteCycle(int Exercice) {
  if (Exercice == ExerciceNoteN) return "NOTE_CYCLE_N";
  if (Exercice == ExerciceNoteNP1) return "NOTE_CYCLE_NP1";
  return "NOTE_CYCLE_N" + std::to_string(Exercice);
}

// Same rule as for the cycle notes, but earlier years carry "NM" here: 2 gives "DN_NM2".
std::string ColonneNoteDestinataire(int Exercice) {
  if (Exercice == ExerciceNoteN) return "DN_N";
  if (Exercice == ExerciceNoteNP1) return "DN_NP1";
  return "DN_NM" + std::to_string(Exercice);
}

// Does not return: it writes the trace, then throws. Callers use it from their catch blocks and
// count on that, ChargerNoteCycle having no return after it. The first exception is replaced, so
// its text must be passed among Valeurs to be kept.
void JournaliserErreurNote(const std::string& Message, const std::vector<std::pair<std::string, std::string>>& Valeurs) {
  std::string texte = Message;
  for (const auto& [nom, valeur] : Valeurs) texte += "\n" + nom + ": " + (valeur.empty() ? "<empty>" : valeur);
  try {
    KELLog::Ecrire("JournaliserErreurNote", texte);
  } catch (const std::exception&) {
    // The trace may raise once written; the note's own error is the one the caller must see.
  }
  // The exception carries the first line of the message only, the values staying in the trace. A
  // message without a line end is kept whole, since find then gives npos.
  throw Exception(Message.substr(0, Message.find('\n')));
}

std::string ChargerNoteCycle(int Exercice, const std::string& Cycle, TKELTable& TableNOTECYCLE) {
  // Worked out before the try so that the error trace can name the column.
  const std::string colonne = ColonneNoteCycle(Exercice);
  try {
    // The table belongs to the caller; opened here, it stays open.
    if (!TableNOTECYCLE.Active()) TableNOTECYCLE.Open();
    // Moves the caller's table to the row of the cycle. A cycle without a row is not an error and
    // gives an empty note.
    if (!TableNOTECYCLE.FindKey({Variant(Cycle)})) return std::string();
    // Line ends come back as a single "\r"; a caller that looks for "\r\n" will find none.
    return RemplacerNotes(KELMemo::Formater(TableNOTECYCLE.FieldByName(colonne).AsString()), "\r\n", "\r");
  } catch (const std::exception& e) {
    JournaliserErreurNote("Une erreur est survenue lors du chargement de la note du cycle " + Cycle,
                          {{"Message", MessageException(e)},
                           {"Cycle", Cycle},
                           {"Champ", colonne},
                           {"Excerice", std::to_string(Exercice)},
                           {"State TableNOTECYCLE", NomEtatTableNotes(TableNOTECYCLE.State())}});
  }
}

void EnregistrerNoteCycle(int Exercice, const std::string& Cycle, const std::string& TexteRTF, bool TexteVisible,
                          TKELTable& TableNOTECYCLE, bool DroitSupervision, TKELTable* TableCYCLE_VAL_SURV) {
  if (!ExerciceNoteModifiable(Exercice)) return;
  const std::string colonne = ColonneNoteCycle(Exercice);
  // A text with nothing visible is stored as an empty string, so RTF made of formatting alone does
  // not count as a note.
  const std::string texte = TexteVisible ? TexteRTF : std::string();
  try {
    if (!TableNOTECYCLE.Active()) TableNOTECYCLE.Open();
    // When the caller is already editing this very cycle, the edit goes on and its other pending
    // fields are posted with the note. The state is tested before the code is compared, as the
    // current row matters only during an edit.
    const bool enCours = (TableNOTECYCLE.State() == dsEdit || TableNOTECYCLE.State() == dsInsert) &&
                         TableNOTECYCLE.FieldByName("CYC_CODE").AsString() == Cycle;
    if (!enCours) {
      // A pending edit on another cycle is dropped, not posted: the caller must save it first if
      // it is to be kept.
      if (TableNOTECYCLE.State() == dsEdit || TableNOTECYCLE.State() == dsInsert) TableNOTECYCLE.Cancel();
      if (TableNOTECYCLE.FindKey({Variant(Cycle)})) {
        TableNOTECYCLE.Edit();
      } else {
        // No row yet for this cycle: one is added, and its key must be filled before the posting.
        KELBdd::AjouterEnreg(TableNOTECYCLE);
        TableNOTECYCLE.FieldByName("CYC_CODE").SetAsString(Cycle);
      }
    }
    TableNOTECYCLE.FieldByName(colonne).SetAsString(texte);
    KELBdd::ValiderEnreg(TableNOTECYCLE);
  } catch (const std::exception& e) {
    // Read before the Cancel below, which would change it, so that the trace shows the state at
    // the time of the failure.
    const std::string etat = NomEtatTableNotes(TableNOTECYCLE.State());
    // The row left half-written is not kept: what is stored stays as it was.
    try {
      // Cancel may fail in its turn; that error is swallowed so that the first one reaches the
      // caller.
      if (TableNOTECYCLE.State() == dsEdit || TableNOTECYCLE.State() == dsInsert) TableNOTECYCLE.Cancel();
    } catch (const std::exception&) {
    }
    JournaliserErreurNote("Erreur lors de l'enregistrement lors de la note de cycle: " + Cycle,
                          {{"Message", MessageException(e)},
                           {"FCycleEnCours", Cycle},
                           {"FExerciceAfficher", std::to_string(Exercice)},
                           {"State TableNOTECYCLE", etat}});
  }
  // Reached only after a successful posting, because the catch above throws. Once the note is
  // saved, the cycle's marks no longer hold, even if the text is the same as before.
  RetirerMarquesCycle(Exercice, Cycle, DroitSupervision, TableCYCLE_VAL_SURV);
}

void RetirerMarquesCycle(int Exercice, const std::string& Cycle, bool DroitSupervision, TKELTable* TableCYCLE_VAL_SURV) {
  if (!ExerciceNoteModifiable(Exercice) || Cycle.empty()) return;
  // Made once as a literal and reused in each statement on the row.
  const std::string cle = SQLNotes().Texte(Cycle);
  const std::string vide = SQLNotes().Texte("");
  // Reads one column of the cycle's row. The character "\x01" stands for a missing row, to tell it
  // from a row whose mark is blank; a plain empty string would mix the two up.
  auto lire = [&cle](const std::string& Colonne) {
    auto q = RequeteNotes(AliasDossierNotes, "SELECT " + Colonne + " FROM CYCLE_VAL_SURV WHERE CYC_CODE = " + cle);
    q->First();
    return q->Eof() ? std::string("\x01") : q->FieldByName(Colonne).AsString();
  };
  const std::string s = SuffixeMarquesNotes(Exercice);
  const std::string validation = lire("CYC_CODE_VAL" + s);
  if (validation == "\x01") return;  // no row
  const std::string supervision = lire("CYC_CODE_SURV" + s);
  // With the supervision right only the supervision mark goes and the validation stays; without it
  // both go. From validation "AB" and supervision "CD", the first case leaves "AB" and blank, the
  // second leaves both blank. Marks that are already blank cause no update.
  if (DroitSupervision) {
    if (!supervision.empty())
      KELBdd::ExecuterSQL(AliasDossierNotes, "UPDATE CYCLE_VAL_SURV SET CYC_CODE_SURV" + s + " = " + vide +
                                                 " WHERE CYC_CODE = " + cle);
  } else if (!validation.empty() || !supervision.empty()) {
    KELBdd::ExecuterSQL(AliasDossierNotes, "UPDATE CYCLE_VAL_SURV SET CYC_CODE_VAL" + s + " = " + vide + ", CYC_CODE_SURV" +
                                               s + " = " + vide + " WHERE CYC_CODE = " + cle);
  }
  // The row holds the marks of both exercises, so it is deleted only when the four columns are
  // blank. They are read again after the update: clearing N leaves the row in place as long as an
  // N+1 mark remains. A row that was already entirely blank is deleted too.
  bool toutesVides = true;
  for (const char* c : {"CYC_CODE_VAL", "CYC_CODE_SURV", "CYC_CODE_VAL_NP1", "CYC_CODE_SURV_NP1"})
    toutesVides = toutesVides && lire(c).empty();
  if (toutesVides) KELBdd::ExecuterSQL(AliasDossierNotes, "DELETE FROM CYCLE_VAL_SURV WHERE CYC_CODE = " + cle);
  // The statements went past the caller's table object, which would go on showing the old marks. A
  // null or closed table is left alone.
  if (TableCYCLE_VAL_SURV && TableCYCLE_VAL_SURV->Active()) KELBdd::RafraichirTables({TableCYCLE_VAL_SURV});
}

std::string LireNoteDestinataire(const std::string& CodeDestinataire, int Exercice) {
  // Earlier years are accepted here, unlike in the saving function.
  const std::string colonne = ColonneNoteDestinataire(Exercice);
  auto q = RequeteNotes(AliasDossierNotes, "SELECT " + colonne + " FROM DESTINATAIRE_NOTE WHERE DN_CODE = " +
                                          SQLNotes().Texte(CodeDestinataire));
  q->First();
  // No row gives the same result as an empty note.
  return q->Eof() ? std::string() : KELMemo::Formater(q->FieldByName(colonne).AsString());
}

void EnregistrerNoteDestinataire(const std::string& CodeDestinataire, int Exercice, const std::string& TexteRTF) {
  if (!ExerciceNoteModifiable(Exercice) || CodeDestinataire.empty()) return;
  // A table object of its own, so the save does not move the cursor of a table shown elsewhere.
  TKELTable table;
  table.SetDatabaseName(AliasDossierNotes);
  table.SetTableName("DESTINATAIRE_NOTE");
  table.SetIndexName("PrimaryKey");
  table.Open();
  try {
    if (table.FindKey({Variant(CodeDestinataire)})) {
      // The row holds the notes of several exercises; editing it changes this exercise's column
      // and leaves the others.
      table.Edit();
    } else {
      table.Append();
      table.FieldByName("DN_CODE").SetAsString(CodeDestinataire);
    }
    table.FieldByName(ColonneNoteDestinataire(Exercice)).SetAsString(TexteRTF);
    table.Post();
  } catch (...) {
    // An unposted row is cancelled before the table is closed, then the same exception goes on to
    // the caller. Nothing is traced here, unlike for the cycle notes.
    if (table.State() == dsEdit || table.State() == dsInsert) table.Cancel();
    table.Close();
    throw;
  }
  table.Close();
}

// ---- Automatic synthesis ----

bool NoteRetenue(const TAlimentationDestinataire& A, bool Sus, bool Per, bool Reg) {
  // The statuses add up: an open note that is both pending and permanent is kept if the recipient
  // takes either kind. Reg chooses between the open and the closed setting, and has no effect on a
  // note with neither status, which depends on Aucun alone.
  return (Sus && !Reg && A.Sus) || (Sus && Reg && A.SusTer) || (Per && !Reg && A.Per) || (Per && Reg && A.PerTer) ||
         (!Sus && !Per && A.Aucun);
}

// Rank of a note within its account: 1 permanent closed, 2 permanent open, 3 pending open, 4
// pending closed, 5 no status. Permanent wins when both statuses are set. Calculation notes take 6
// to 10, after all the account notes: an open pending one gets 3 + 5 = 8.
int PositionNote(bool Calcul, bool Sus, bool Per, bool Reg) {
  int p = 5;
  if (Per && Reg) p = 1;
  else if (Per) p = 2;
  else if (Sus && !Reg) p = 3;
  else if (Sus) p = 4;
  return Calcul ? p + 5 : p;
}

std::string EnteteNote(const std::string& LibelleCategorie, bool SansCategorie, bool Calcul, bool Sus, bool Per,
                       bool Reg, const std::string& Collaborateur, TDateTime Date) {
  // LibelleCategorie is ignored when SansCategorie is set. Without category or date, a closed
  // pending account note reads "Note de compte / Point en suspens terminé".
  std::string e = SansCategorie ? (Calcul ? "Note de calcul" : "Note de compte") : LibelleCategorie;
  // A note with both statuses matches none of the three tests, and its heading names no status.
  if (!Sus && !Per) e += " / Aucun statut";
  else if (Per && !Sus) e += std::string(" / Note permanente") + (Reg ? "" : " (reconduite sur N+1)");
  else if (Sus && !Per) e += std::string(" / Point en suspens") + (Reg ? " terminé" : "");
  // A date of 0 means none, and the collaborator's name is then left out with it.
  if (Date != 0) e += " / " + Collaborateur + " le " + FormatDateTime("dd/mm/yyyy", Date);
  return e;
}

// A formula that cannot be evaluated gives no value instead of an exception, so one bad note does
// not stop a whole synthesis.
std::optional<long double> ValeurNoteCalcul(const std::string& Formule) {
  try {
    TEvaluateur evaluateur;
    evaluateur.SetFormule(Formule);
    return static_cast<long double>(evaluateur.Calculer());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string ResultatNoteCalcul(const std::string& Formule) {
  const std::optional<long double> valeur = ValeurNoteCalcul(Formule);
  // A failed formula shows "#CALCUL" in place of the amount, which keeps it apart from a true
  // zero.
  return valeur ? KELFormater::Nombre(*valeur, ktcMonnetaire) : "#CALCUL";
}

std::vector<TNoteAutomatique> ChargerNotesComptes(const std::string& CodeDestinataire, int Exercice, bool Calcul) {
  // Labels are loaded once into a map because they come from the firm's database, while the notes
  // are read from the dossier's.
  std::map<std::string, std::string> categories;
  {
    auto q = RequeteNotes(AliasCabinetNotes, "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE");
    for (q->First(); !q->Eof(); q->Next()) categories[q->FieldByName("CN_CODE").AsString()] = q->FieldByName("CN_LIB").AsString();
  }
  // The recipient's feeding rules by category. A category without a row feeds nothing, so a
  // recipient without any row gets an empty list.
  std::map<std::string, TAlimentationDestinataire> alimentations;
  {
    auto q = RequeteNotes(AliasCabinetNotes, "SELECT * FROM ALIMENTATION_DESTINATAIRE_NOTE WHERE DN_CODE = " +
                                            SQLNotes().Texte(CodeDestinataire));
    // The values fill TAlimentationDestinataire by position; their order must follow that of its
    // fields.
    for (q->First(); !q->Eof(); q->Next())
      alimentations[q->FieldByName("CN_CODE").AsString()] = {
          q->FieldByName("ADN_SUS").AsBoolean(), q->FieldByName("ADN_SUS_TER").AsBoolean(),
          q->FieldByName("ADN_PER").AsBoolean(), q->FieldByName("ADN_PER_TER").AsBoolean(),
          q->FieldByName("ADN_AUCUN").AsBoolean(), q->FieldByName("ADN_CYCLE").AsString()};
  }
  // The two note tables differ by name and column prefix: with Calcul, the category is NCC_CAT of
  // NOTES_CAL_COMPTE, otherwise NC_CAT of NOTES_COMPTE. The aliases in the query then let one loop
  // read both.
  const std::string p = Calcul ? "NCC_" : "NC_";
  const std::string table = Calcul ? "NOTES_CAL_COMPTE" : "NOTES_COMPTE";
  const std::string texte = Calcul ? "NCC_TXT" : "NC_NOTE";
  // Account notes have no formula, so an empty text takes its place. The inner join with BALANCE
  // supplies the cycle, and drops the notes of accounts that are not in it.
  const std::string sql = "SELECT N.CPT_CODE AS COMPTE, N." + texte + " AS TEXTE_NOTE, " +
                          (Calcul ? "N.NCC_FORMULE" : "''") + " AS FORMULE, N." + p + "CAT AS CAT, N." + p +
                          "COL AS COL, N." + p + "DATE AS DATE_NOTE, N." + p + "SUS AS SUS, N." + p + "PER AS PER, N." +
                          p + "REG AS REG, B.CYC_CODE AS CYCLE_NOTE FROM " + table +
                          " N INNER JOIN BALANCE B ON N.CPT_CODE = B.CPT_CODE WHERE N." + p +
                          "EXE = " + std::to_string(Exercice) + " ORDER BY N.CPT_CODE, N." + p + "CAT, N." + p +
                          "PER, N." + p + "SUS, N." + p + "REG, N." + p + "DATE DESC";
  std::vector<TNoteAutomatique> notes;
  auto q = RequeteNotes(AliasDossierNotes, sql);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cat = q->FieldByName("CAT").AsString();
    // A note without category follows the rules of "NC". Its own category stays blank in the
    // result, which is what gives it the general heading.
    const auto a = alimentations.find(cat.empty() ? "NC" : cat);
    if (a == alimentations.end()) continue;
    TNoteAutomatique n;
    n.SUS = q->FieldByName("SUS").AsBoolean();
    n.PER = q->FieldByName("PER").AsBoolean();
    n.TERMINER = q->FieldByName("REG").AsBoolean();
    if (!NoteRetenue(a->second, n.SUS, n.PER, n.TERMINER)) continue;
    n.POSITION = PositionNote(Calcul, n.SUS, n.PER, n.TERMINER);
    // A null date becomes 0, read by EnteteNote as no date; it sorts after later dates within the
    // same rank.
    n.DATE = q->FieldByName("DATE_NOTE").IsNull() ? 0 : q->FieldByName("DATE_NOTE").AsDateTime();
    n.NOTE = KELMemo::Formater(q->FieldByName("TEXTE_NOTE").AsString());
    n.CATEGORIE = cat;
    n.CYC_CODE = q->FieldByName("CYCLE_NOTE").AsString();
    n.CPT_CODE = q->FieldByName("COMPTE").AsString();
    n.RESULTAT = ResultatNoteCalcul(q->FieldByName("FORMULE").AsString());
    const auto libelle = categories.find(cat);
    // An unknown category still gives a note, under a fallback label. For a blank category that
    // label is passed but not used.
    n.ENTETE = EnteteNote(libelle == categories.end() ? "Catégorie inconnue" : libelle->second, cat.empty(), Calcul,
                          n.SUS, n.PER, n.TERMINER, q->FieldByName("COL").AsString(), n.DATE);
    notes.push_back(std::move(n));
  }
  return notes;
}

void TrierNotesAutomatiques(std::vector<TNoteAutomatique>& Notes) {
  // Cycle, account, rank, then the latest date first. The sort is stable, so notes equal on all
  // four keep the order in which they were loaded.
  std::stable_sort(Notes.begin(), Notes.end(), [](const TNoteAutomatique& a, const TNoteAutomatique& b) {
    if (a.CYC_CODE != b.CYC_CODE) return a.CYC_CODE < b.CYC_CODE;
    if (a.CPT_CODE != b.CPT_CODE) return a.CPT_CODE < b.CPT_CODE;
    if (a.POSITION != b.POSITION) return a.POSITION < b.POSITION;
    return a.DATE > b.DATE;
  });
}

TDocumentRTF SyntheseAutomatique(const std::string& CodeDestinataire, int Exercice, bool NotesCalcul, TAttente* Attente) {
  std::vector<TNoteAutomatique> notes = ChargerNotesComptes(CodeDestinataire, Exercice, false);
  if (NotesCalcul) {
    std::vector<TNoteAutomatique> calcul = ChargerNotesComptes(CodeDestinataire, Exercice, true);
    // Appended in bulk, then the sort mixes the two lists account by account; without it, the
    // grouping by account below would repeat account headings.
    notes.insert(notes.end(), calcul.begin(), calcul.end());
  }
  TrierNotesAutomatiques(notes);
  if (Attente) {
    Attente->SetValeurMax(static_cast<int>(notes.size()));
    Attente->SetPosition(0);
  }
  std::string cyclesRecus;
  bool recoitCycles = false;
  {
    // The row of category "NC" also says which cycle notes the recipient receives. Without that
    // row, no cycle note is included.
    auto q = RequeteNotes(AliasCabinetNotes, "SELECT ADN_CYCLE FROM ALIMENTATION_DESTINATAIRE_NOTE WHERE DN_CODE = " +
                                            SQLNotes().Texte(CodeDestinataire) + " AND CN_CODE = " + SQLNotes().Texte("NC"));
    q->First();
    if (!q->Eof()) {
      recoitCycles = true;
      cyclesRecus = q->FieldByName("ADN_CYCLE").AsString();
    }
  }
  std::map<std::string, std::string> libellesComptes;
  // Remembers each label after the first request, the empty one of a missing account included, so
  // an account costs one query however often it is asked for.
  auto libelleCompte = [&libellesComptes](const std::string& Compte) {
    auto i = libellesComptes.find(Compte);
    if (i != libellesComptes.end()) return i->second;
    auto q = RequeteNotes(AliasDossierNotes, "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + SQLNotes().Texte(Compte));
    q->First();
    // An account missing from the chart keeps an empty label.
    const std::string l = q->Eof() ? std::string() : q->FieldByName("CPT_LIB").AsString();
    return libellesComptes[Compte] = l;
  };

  TDocumentRTF synthese;
  auto cycles = RequeteNotes(AliasCabinetNotes, "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE");
  // The firm's list of cycles leads the document: a note whose cycle is not in it is not written,
  // and does not advance the progress either.
  for (cycles->First(); !cycles->Eof(); cycles->Next()) {
    const std::string cycle = cycles->FieldByName("CYC_CODE").AsString();
    const std::string entete = "CYCLE " + cycle + " - " + cycles->FieldByName("CYC_LIB").AsString();
    if (Attente) Attente->SetTexte(Format("Chargement des notes de synthèse automatique du cycle %s...", cycle.c_str()));
    bool enteteEcrite = false;
    // Written only when the cycle has something to show, by whichever comes first, its own note or
    // an account note. A cycle without content leaves no heading.
    auto ecrireEntete = [&] {
      AjouterParagrapheNotes(synthese, ParagrapheNotes(entete, true));
      AjouterParagrapheNotes(synthese, ParagrapheNotes());
      enteteEcrite = true;
    };
    // The code is searched for inside the text of received cycles: with "ABD", cycle "B" is taken
    // and "C" is not. The empty code is excluded first, because an empty text is found in any
    // other.
    if (recoitCycles && !cycle.empty() && cyclesRecus.find(cycle) != std::string::npos) {
      const std::string colonne = ColonneNoteCycle(Exercice);
      auto q = RequeteNotes(AliasDossierNotes, "SELECT " + colonne + " FROM NOTES_CYCLE WHERE CYC_CODE = " + SQLNotes().Texte(cycle));
      q->First();
      const std::string note = q->Eof() ? std::string() : KELMemo::Formater(q->FieldByName(colonne).AsString());
      // Two tests: the first spares reading an empty note, the second drops RTF that holds
      // formatting but no visible text.
      if (!EstBlancNotes(note)) {
        const TDocumentRTF lue = LireDocumentRTF(note);
        if (!EstBlancNotes(lue.TexteVisible())) {
          ecrireEntete();
          // The blocks are copied as read, which keeps the formatting of the cycle note; account
          // notes are added as plain text.
          synthese.Blocs.insert(synthese.Blocs.end(), lue.Blocs.begin(), lue.Blocs.end());
        }
      }
    }
    std::string comptePrecedent;
    // Needed besides the code comparison: comptePrecedent starts empty, and a first note with an
    // empty account code would otherwise get no account heading.
    bool premier = true;
    for (const TNoteAutomatique& n : notes) {
      if (n.CYC_CODE != cycle) continue;
      if (!enteteEcrite) ecrireEntete();
      // A heading appears at each change of account, which relies on the sort having put the notes
      // of one account together.
      if (premier || n.CPT_CODE != comptePrecedent) {
        AjouterParagrapheNotes(synthese, ParagrapheNotes("* " + n.CPT_CODE + " : " + libelleCompte(n.CPT_CODE), true));
        AjouterParagrapheNotes(synthese, ParagrapheNotes());
      }
      premier = false;
      comptePrecedent = n.CPT_CODE;
      AjouterParagrapheNotes(synthese, ParagrapheNotes(n.ENTETE, true));
      // The result follows the last line of the note after a tab, unless it is exactly "0,00". The
      // test is on the formatted text, so it depends on the monetary format of ResultatNoteCalcul;
      // "#CALCUL" passes it and is shown.
      AjouterTexteNotes(synthese, n.NOTE, n.RESULTAT != "0,00" ? "\t" + n.RESULTAT : std::string());
      AjouterParagrapheNotes(synthese, ParagrapheNotes());
      // One step for each note written, against the maximum set from the number of notes loaded.
      if (Attente) Attente->SetPosition(Attente->Position() + 1);
    }
  }
  return synthese;
}

}  // namespace kel
