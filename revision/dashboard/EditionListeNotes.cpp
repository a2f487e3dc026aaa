// The data of the notes lists print (see EditionListeNotes.h).
#include "revision/dashboard/EditionListeNotes.h"

#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/ElementsListe.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "revision/dashboard/RecapPtSuspens.h"

namespace kel {

namespace {

// Turns the rows of a main query into print blocks, with amounts, dates and labels already
// formatted as text. LireListeNotes first loads inventory lines, notes, client notes and category
// labels into maps keyed by account or code, then walks the main query once, in its own order,
// looking each account up in them. Documents, cycle notes, ledger lines and recipient markers are
// queried as a row needs them. Page breaks and cycle bands depend on the rows already passed, so
// the query must keep the rows of a cycle together.
std::string LitListe(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Works on its own copy of the text, replacing each tab by one space, so the length does not
// change.
std::string SansTabulations(std::string T) {
  for (char& c : T)
    if (c == '\t') c = ' ';
  return T;
}

std::string MonnaieLN(double V) { return KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }

// A NULL amount counts as 0, so that a debit less an empty credit is still a number.
double ReelLN(TKELQuery& q, const char* Champ) { return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsFloat(); }

// 0 stands for "no date"; the note lambda tests for it when it chooses between the change date and
// the note date.
TDateTime DateChamp(TKELQuery& q, const std::string& Champ) {
  return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsDateTime();
}

// Compares whole elements, not substrings: a list holding only "PTSUST" must not answer for
// "PTSUS".
bool DansCoche(const std::string& Liste, const char* Code) {
  for (const std::string& c : ElementsListe(Liste))
    if (c == Code) return true;
  return false;
}

// The status filter of one account's notes, on a prefix's columns.
bool StatutRetenu(const std::string& Choix, bool Sus, bool Per, bool Reg) {
  // An empty choice means no filter. Otherwise one matching code is enough: an open note that is
  // both in suspense and permanent passes with "PTSUS" or with "PERM". "-" asks for all three
  // marks to be off, so a finished note with neither Sus nor Per passes under no code.
  if (ElementsListe(Choix).empty()) return true;
  return (DansCoche(Choix, "-") && !Sus && !Reg && !Per) || (DansCoche(Choix, "PTSUS") && Sus && !Reg) ||
         (DansCoche(Choix, "PTSUST") && Sus && Reg) || (DansCoche(Choix, "PERM") && Per && !Reg) ||
         (DansCoche(Choix, "PERMT") && Per && Reg);
}

// Builds the category filter on the columns of prefix P, ready to append to a WHERE clause: it
// brings its own leading " AND ", and is empty when nothing is chosen. The code "-" means no
// category, stored either as an empty text or as NULL, so both are tested. With P "NC" and the
// codes "-" and "A", the result accepts a blank NC_CAT or one equal to "A".
std::string ConditionCategorie(const std::string& Choix, const std::string& P) {
  std::string c;
  std::vector<std::string> codes = ElementsListe(Choix);
  bool vide = false;
  for (const std::string& code : codes) vide = vide || code == "-";
  if (vide) c = "(" + P + "_CAT = \"\" OR " + P + "_CAT IS NULL)";
  for (const std::string& code : codes)
    if (code != "-") c += (c.empty() ? "" : " OR ") + P + "_CAT = " + LitListe(code);
  return c.empty() ? std::string() : " AND (" + c + ")";
}

// The SQL counterpart of StatutRetenu, for the computed notes only. It starts with "AND" because
// the calling format places it right after the exercise test; a change to one of the two status
// tables must be carried to the other.
std::string ConditionStatutCalcul(const std::string& Choix) {
  std::string s;
  const std::pair<const char*, const char*> codes[] = {
      {"PTSUS", "((NCC_REG = FALSE) AND (NCC_SUS = TRUE))"}, {"PTSUST", "((NCC_REG = TRUE) AND (NCC_SUS = TRUE))"},
      {"PERM", "((NCC_REG = FALSE) AND (NCC_PER = TRUE))"},  {"PERMT", "((NCC_REG = TRUE) AND (NCC_PER = TRUE))"},
      {"-", "((NCC_REG = FALSE) AND (NCC_SUS = FALSE) AND (NCC_PER = FALSE))"}};
  for (const auto& [code, condition] : codes)
    if (DansCoche(Choix, code)) s += (s.empty() ? "" : " OR ") + std::string(condition);
  return s.empty() ? std::string() : "AND (" + s + ")";
}

// One row shape for both note tables; Formule is filled only for the computed notes.
struct TNoteLue {
  std::string Texte, Formule, Col, Cat;
  TDateTime Date = 0, DateModif = 0;
  bool Reg = false, Sus = false, Per = false;
};

// Groups the notes by account. Rows are appended as they come, so the query's order, latest note
// first, survives inside each account. Column names are made from P and a suffix, so Sql has to
// select every column read below under that prefix.
std::map<std::string, std::vector<TNoteLue>> LireNotes(const std::string& Sql, const std::string& P, const char* Texte) {
  std::map<std::string, std::vector<TNoteLue>> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql); !q->Eof(); q->Next()) {
    TNoteLue n;
    n.Texte = q->FieldByName(Texte).AsString();
    if (P == "NCC") n.Formule = q->FieldByName("NCC_FORMULE").AsString();
    n.Col = Trim(q->FieldByName(P + "_COL").AsString());
    n.Cat = q->FieldByName(P + "_CAT").AsString();
    n.Date = DateChamp(*q, P + "_DATE");
    n.DateModif = DateChamp(*q, P + "_DATE_MODIF");
    n.Reg = q->FieldByName(P + "_REG").AsBoolean();
    n.Sus = q->FieldByName(P + "_SUS").AsBoolean();
    n.Per = q->FieldByName(P + "_PER").AsBoolean();
    r[q->FieldByName("CPT_CODE").AsString()].push_back(std::move(n));
  }
  return r;
}

// The recipient marker of a note of the automatic synthesis notes.
std::string Marqueur(const TNoteLue& n, bool Calcul) {
  // Counts the recipients fed by the note's category and status: none gives no marker, one gives
  // "S", three give "S (3)". This runs one query per note, and is skipped altogether when the
  // automatic synthesis notes are off.
  if (!NotesSyntheseAutoActive()) return {};
  std::string c = "CN_CODE = " + LitListe(n.Cat);
  // Suspense wins over permanent when a note carries both marks, and Reg then picks the finished
  // variant: Sus with Reg tests ADN_SUS_TER.
  if (n.Sus) c += n.Reg ? " AND ADN_SUS_TER = TRUE" : " AND ADN_SUS = TRUE";
  else if (n.Per) c += n.Reg ? " AND ADN_PER_TER = TRUE" : " AND ADN_PER = TRUE";
  else c += " AND ADN_AUCUN = TRUE";
  // A computed note counts only the recipients that accept them (DN_ALIM_CALC), which needs the
  // join to DESTINATAIRE_NOTE.
  const std::string sql = Calcul ? "SELECT COUNT(ALIMENTATION_DESTINATAIRE_NOTE.DN_CODE) AS NB FROM ALIMENTATION_DESTINATAIRE_NOTE "
                                   "INNER JOIN DESTINATAIRE_NOTE ON (DESTINATAIRE_NOTE.DN_CODE = ALIMENTATION_DESTINATAIRE_NOTE.DN_CODE) "
                                   "WHERE DN_ALIM_CALC = TRUE AND " + c
                                 : "SELECT COUNT(DN_CODE) AS NB FROM ALIMENTATION_DESTINATAIRE_NOTE WHERE " + c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", sql);
  const int nb = q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
  if (nb == 1) return "          S";
  if (nb >= 2) return "          S (" + std::to_string(nb) + ")";
  return {};
}

}  // namespace

std::string EcartListeNotes(double N, double N1) {
  // The N1 test also avoids a division by zero. With N = 1500 and N1 = 1200, the result below is
  // 150000 / 1200 - 100 = 25.
  if (N == 0 || N1 == 0) return "0,00";
  return KELFormater::Nombre(static_cast<long double>(N * 100 / N1 - 100), ktcPourcentage);
}

std::string TitreListeNotes(const TOptionsListeNotes& o) {
  return o.ModeCompte ? "Edition des notes de révision par compte" : "Edition des notes de révision par cycle";
}

// The period starts with the exercise that holds the date: N by default, N+1 when no earlier
// exercise is chosen and the date has reached it, and N-2 for a PeriodeExercice of 2. The end is
// the chosen date itself, not the end of the exercise.
std::string PeriodeListeNotes(const TOptionsListeNotes& o) {
  TDateTime debut = DebutExercice();
  if (o.PeriodeExercice == 0 && o.Date >= DebutExerciceNPlus(1)) debut = DebutExerciceNPlus(1);
  if (o.PeriodeExercice > 0) debut = DebutExerciceNMoins(o.PeriodeExercice);
  return "Du " + KELFormater::Date(debut) + " au " + KELFormater::Date(o.Date);
}

std::string MonnaieListeNotes() {
  if (DossierNonExprimeEnEuro()) return {};
  return std::string("Exprimé en ") + (MonnaieDossier() == 'F' ? "Francs" : "Euros");
}

std::string LigneCycleListeNotes(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + LitListe(Cycle));
  return q->Eof() ? std::string() : "Cycle (" + Cycle + ") : " + q->FieldByName("CYC_LIB").AsString();
}

std::vector<TBlocListeNotes> LireListeNotes(const std::string& Requete, const TOptionsListeNotes& o,
                                            const std::set<std::string>& ListeCompte, bool Filtrer) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const int indice = o.PeriodeExercice;
  const TDateTime D = o.Date;
  // The exercise code that the note tables are filtered on: 0 for N, 10 for N+1, and k for N-k. A
  // chosen earlier exercise takes precedence over the date.
  const int x = indice != 0 ? indice : D >= DebutExerciceNPlus(1) ? 10 : 0;

  // Inventory lines up to the date.
  std::map<std::string, std::vector<std::pair<TInventaireListeNotes, double>>> inventaire;
  if (!o.SansDetailCompte) {
    // Both queries give their columns the same aliases so that one loop reads either. For N the
    // live entries are bounded only by the date; for an earlier exercise the archived entries are
    // bounded on both sides, from the start of N-k. The join to BALANCE keeps only accounts that
    // have a balance row.
    const std::string sql =
        indice == 0
            ? "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT, LE_LIB AS LIB, LE_PIECE AS PIECE, LE_DEB_PIV AS DEB, LE_CRE_PIV AS CRE FROM "
              "((LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON "
              "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN BALANCE ON BALANCE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE "
              "JOURNAL.JNL_NATURE = 5 AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + v.LaDate(D) + " ORDER BY LE_CODE"
            : "SELECT HISTO_LIGNE_ECRITURE.CPT_CODE AS CPT, HLE_LIB AS LIB, HLE_PIECE AS PIECE, HLE_DEB_PIV AS DEB, HLE_CRE_PIV AS CRE "
              "FROM ((HISTO_LIGNE_ECRITURE INNER JOIN HISTO_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE) INNER "
              "JOIN JOURNAL ON JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE) INNER JOIN BALANCE ON BALANCE.CPT_CODE = "
              "HISTO_LIGNE_ECRITURE.CPT_CODE WHERE JOURNAL.JNL_NATURE = 5 AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= " +
                  v.LaDate(DebutExerciceNMoins(indice)) + " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) <= " + v.LaDate(D);
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql); !q->Eof(); q->Next()) {
      const double mt = ReelLN(*q, "DEB") - ReelLN(*q, "CRE");
      // The raw amount stays beside its formatted text because the balance before inventory is
      // computed from it further down.
      inventaire[q->FieldByName("CPT").AsString()].push_back(
          {TInventaireListeNotes{q->FieldByName("LIB").AsString(), q->FieldByName("PIECE").AsString(), MonnaieLN(mt)}, mt});
    }
  }

  // The notes, with "Avec notes" only.
  std::map<std::string, std::vector<TNoteLue>> calculs, notes, permanentes, suspens;
  const std::string colonnes = "CPT_CODE, NC_NOTE, NC_COL, NC_DATE, NC_DATE_MODIF, NC_REG, NC_SUS, NC_CAT, NC_PER";
  if (o.TypeCompte == tcoAvecNotes) {
    std::string s = ConditionStatutCalcul(o.ChoixStatut);
    const std::string c = ConditionCategorie(o.ChoixCategorie, "NCC");
    if (!c.empty()) s += c;
    // The status choice is applied in SQL here, but for the three NC queries below it is left to
    // StatutRetenu, called by the section lambda.
    calculs = LireNotes(Format("SELECT CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_COL, NCC_DATE, NCC_REG, NCC_SUS, NCC_CAT, NCC_PER, "
                               "NCC_DATE_MODIF FROM NOTES_CAL_COMPTE WHERE (NCC_EXE = %d) %s ORDER BY CPT_CODE ASC, NCC_DATE DESC",
                               x, s),
                        "NCC", "NCC_TXT");
    const std::string cnc = ConditionCategorie(o.ChoixCategorie, "NC");
    // With suspense only, the two maps filled here stay empty; computed notes are still read.
    if (!o.UniquementSuspens) {
      notes = LireNotes(Format("SELECT %s FROM NOTES_COMPTE WHERE (NC_EXE = %d) AND (NC_TYP = 0) AND (NC_SUS = FALSE) AND (NC_PER = "
                               "FALSE) %s ORDER BY CPT_CODE ASC, NC_DATE DESC", colonnes, x, cnc),
                        "NC", "NC_NOTE");
      // Neither this query nor the suspense one excludes the other mark, so a note carrying both
      // NC_PER and NC_SUS is read into both maps.
      permanentes = LireNotes(Format("SELECT %s FROM NOTES_COMPTE WHERE (NC_EXE = %d) AND (NC_PER = TRUE) %s ORDER BY CPT_CODE ASC, "
                                     "NC_DATE DESC", colonnes, x, cnc),
                              "NC", "NC_NOTE");
    }
    suspens = LireNotes(Format("SELECT %s FROM NOTES_COMPTE WHERE (NC_EXE = %d) AND (NC_SUS = TRUE) %s ORDER BY CPT_CODE ASC, NC_DATE DESC",
                               colonnes, x, cnc),
                        "NC", "NC_NOTE");
  }
  std::map<std::string, std::string> clients;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", Format("SELECT CPT_CODE, NC_NOTE FROM NOTES_COMPTE WHERE (NC_EXE = %d) AND (NC_TYP = 2) ORDER BY CPT_CODE ASC, "
                                 "NC_DATE DESC", x));
       !q->Eof(); q->Next())
    clients.emplace(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("NC_NOTE").AsString());
  std::map<std::string, std::string> categories;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE"); !q->Eof();
       q->Next())
    categories[q->FieldByName("CN_CODE").AsString()] = q->FieldByName("CN_LIB").AsString();

  // The ledger lines of N (or of N+1 once the date is in it), for exercise N only.
  const bool grandLivre = !o.SansDetailCompte && indice == 0;
  const std::string dateGL = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";
  // The cut is at the end of N, not at the chosen date: a date in N+1 takes every line after that
  // end, any other date takes the lines up to it.
  const std::string conditionGL = D >= DebutExerciceNPlus(1) ? dateGL + " > " + v.LaDate(FinExercice()) : dateGL + " <= " + v.LaDate(FinExercice());

  // Formats one note for the print. Termine lets the status text tell finished notes apart;
  // Trimmer strips the blanks around the text.
  const auto note = [&](const TNoteLue& n, bool Calcul, bool Termine, bool Trimmer) {
    TNoteListeNotes r;
    r.Texte = SansTabulations(Trimmer ? Trim(n.Texte) : n.Texte);
    const std::string m = Marqueur(n, Calcul);
    if (!n.Col.empty()) {
      // The last change date is shown when there is one, otherwise the note's own date.
      const TDateTime d = n.DateModif != 0 ? n.DateModif : n.Date;
      std::string ligne;
      // Beside a collaborator, the marker is added only when both name and date are shown. A note
      // without a collaborator gets it on a line of its own, whatever the display options.
      if (o.AffichageColabNotes && o.AffichageDateNotes) ligne = n.Col + " Le " + KELFormater::Date(d) + m;
      else if (o.AffichageColabNotes) ligne = n.Col;
      else if (o.AffichageDateNotes) ligne = "Le " + KELFormater::Date(d);
      if (!ligne.empty()) r.Texte += "\n" + ligne;
    } else if (!m.empty()) {
      r.Texte += "\n" + m;
    }
    const auto c = categories.find(n.Cat);
    // A category that is blank or no longer in the table shows as "-".
    r.Categorie = c == categories.end() ? "-" : c->second;
    if (Termine)
      r.Statut = n.Sus ? (n.Reg ? "Point en suspens terminé" : "Point en suspens") : n.Per ? (n.Reg ? "Permanente terminée" : "Permanente") : "-";
    else
      r.Statut = n.Sus ? "Point en suspens" : n.Per ? "Permanente" : "-";
    r.Reg = n.Reg, r.Sus = n.Sus, r.Per = n.Per;
    return r;
  };
  // Formats the notes of one account that pass the status choice, in the order they were read. An
  // account absent from the map gives an empty section. Only computed notes (Calcul) have their
  // formula evaluated.
  const auto section = [&](const std::map<std::string, std::vector<TNoteLue>>& Table, const std::string& Compte, bool Calcul,
                           bool Termine, bool Trimmer) {
    std::vector<TNoteListeNotes> r;
    const auto i = Table.find(Compte);
    if (i == Table.end()) return r;
    for (const TNoteLue& n : i->second)
      if (StatutRetenu(o.ChoixStatut, n.Sus, n.Per, n.Reg)) {
        r.push_back(note(n, Calcul, Termine, Trimmer));
        if (Calcul) {
          // A formula that throws marks its own note only; the other notes and the rest of the
          // print go on.
          try {
            r.back().Montant = KELFormater::Nombre(Currency::DepuisDouble(EvaluerFormuleNote(n.Formule)).Arrondir(2), ktcMonnetaire);
          } catch (const std::exception&) {
            r.back().Montant = " #CALCUL";
          }
        }
      }
    return r;
  };

  std::vector<TBlocListeNotes> blocs;
  // This state runs across the rows: the last cycle whose band was handled, whether one has been
  // handled at all, and whether the management break is spent.
  std::string cycleImprime;
  bool premierCycle = true, sautGestion = false;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Requete); !q->Eof(); q->Next()) {
    TBlocListeNotes b;
    b.Cycle = q->FieldByName("CYC_CODE").AsString();
    b.Categorie = q->FieldByName("CPT_CATEG").AsString();
    b.Compte = q->FieldByName("CPT_CODE").AsString();
    b.Libelle = q->FieldByName("CPT_LIB").AsString();
    // Category "A" marks a cycle-note row, which carries no account.
    b.LigneCycle = b.Categorie == "A";
    // Rows are dropped before the band logic below, so the cycle's note and page break land on the
    // first row that is kept, not on one that vanishes.
    if (Filtrer && !b.LigneCycle) {
      const bool dans = ListeCompte.count(b.Compte) > 0;
      if (o.TypeCompte == tcoAvecNotes && !dans) continue;
      if (o.TypeCompte == tcoSansNotes && o.SansDetailCompte && dans) continue;
    }
    // The cycle's band and the one page break per cycle, in by-cycle mode.
    if (o.AffichageNoteCycle && !o.ModeCompte && (premierCycle || b.Cycle != cycleImprime)) {
      // The first cycle never asks for a new page, and EditionCompte turns the breaks between
      // cycles off.
      if (!o.EditionCompte && !premierCycle) b.NouvellePage = true;
      // Each exercise has its own note column: a PeriodeExercice of 2 reads NOTE_CYCLE_N2, a date
      // equal to the end of N+1 reads NOTE_CYCLE_NP1, and other dates read NOTE_CYCLE_N.
      const std::string colonne = "NOTE_CYCLE_N" + (indice != 0 ? std::to_string(indice) : D == FinExerciceNPlus(1) ? "P1" : "");
      std::unique_ptr<TKELQuery> n =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT " + colonne + " AS NOTE FROM NOTES_CYCLE WHERE CYC_CODE = " + LitListe(b.Cycle));
      if (!n->Eof() && !Trim(n->FieldByName("NOTE").AsString()).empty())
      {
        const std::string texte = n->FieldByName("NOTE").AsString();
        // The note may be stored as RTF or as plain text; only a text that starts exactly with the
        // RTF header is decoded.
        b.NoteCycle = SansTabulations(Trim(texte.rfind("{\\rtf", 0) == 0 ? KELRTF::DecoderRTF(texte) : texte));
      }
      // Recorded even when the cycle has no note, so the lookup and the page break happen once per
      // cycle.
      cycleImprime = b.Cycle;
      premierCycle = false;
    }
    // Only a cycle's header since its new page: the management break needs no page of its own.
    const bool pageNeuve = b.NouvellePage || (!blocs.empty() && blocs.back().LigneCycle && blocs.back().NouvellePage &&
                                             blocs.back().Cycle == b.Cycle);
    // A cycle-note row is stored as it stands; it skips the review marks, balances and sections
    // below.
    if (b.LigneCycle) {
      b.LigneCompte = false;
      blocs.push_back(std::move(b));
      continue;
    }
    // Anything but "N", a blank included, counts as revised.
    b.Revise = q->FieldByName("BAL_REV").AsString() != "N";
    b.Supervise = !Trim(q->FieldByName("COL_CODE_SUP").AsString()).empty();
    // Breaks once, before the first account of category "G" starting with 6 or 7: with 601 then
    // 701, only 601 gets the page. The flag is set even when the page is already new, otherwise
    // 701 would break in its place.
    if (o.SeparationBilanGestion && !sautGestion && b.Categorie == "G" && (b.Compte[0] == '6' || b.Compte[0] == '7')) {
      if (!pageNeuve) b.NouvellePage = true;
      sautGestion = true;
    }
    if (o.TypeCompte == tcoAvecNotes) {
      b.Calculs = section(calculs, b.Compte, true, false, false);
      if (!o.UniquementSuspens) {
        b.Permanentes = section(permanentes, b.Compte, false, false, false);
        b.Notes = section(notes, b.Compte, false, true, true);
      }
      b.Suspens = section(suspens, b.Compte, false, false, false);
      // An account with no note left after filtering keeps its block and its balances, but its
      // line is marked as not printing.
      b.LigneCompte = !(b.Calculs.empty() && b.Permanentes.empty() && b.Notes.empty() && b.Suspens.empty());
      if (b.LigneCompte && !b.Calculs.empty()) {
        bool valide = true;
        Currency total;
        // The total is recomputed from the formulas under the same status filter as the printed
        // notes, so it adds up what the reader sees. Each amount is rounded before adding: 10.004
        // twice gives 20.00, not 20.01. One failing formula voids the whole total.
        for (const TNoteLue& n : calculs[b.Compte]) {
          if (!StatutRetenu(o.ChoixStatut, n.Sus, n.Per, n.Reg)) continue;
          try {
            total += Currency::DepuisDouble(EvaluerFormuleNote(n.Formule)).Arrondir(2);
          } catch (const std::exception&) {
            valide = false;
            break;
          }
        }
        b.AfficherTotal = o.AffichageTotal;
        b.Total = valide ? KELFormater::Nombre(total, ktcMonnetaire) : "#CALCUL";
      }
    }
    const double p0 = ReelLN(*q, "SOLDE_PER0"), p1 = ReelLN(*q, "SOLDE_PER1");
    // A NULL SOLDE_PER1 leaves the comparison columns blank rather than showing a zero balance.
    const bool avecP1 = !q->FieldByName("SOLDE_PER1").IsNull();
    const auto inv = inventaire.find(b.Compte);
    if (inv == inventaire.end() || o.SansDetailCompte) {
      b.SoldeN = MonnaieLN(p0);
      b.SoldeN1 = avecP1 ? MonnaieLN(p1) : std::string();
      b.Ecart = avecP1 ? EcartListeNotes(p0, p1) : std::string();
    } else {
      // SOLDE_PER0 already includes the inventory lines, so they are taken out to get the balance
      // before them. With p0 = 1000 and lines of 150 and -50, somme is 100, SoldeN 900 and
      // SoldeApresN 1000. The comparison with the earlier period then goes on the "after" line,
      // and SoldeN1 and Ecart stay empty.
      double somme = 0;
      for (const auto& [ligne, mt] : inv->second) {
        b.Inventaire.push_back(ligne);
        somme += mt;
      }
      b.SoldeN = MonnaieLN(p0 - somme);
      b.SoldeApresN = MonnaieLN(p0);
      b.SoldeApresN1 = avecP1 ? MonnaieLN(p1) : std::string();
      b.EcartApres = avecP1 ? EcartListeNotes(p0, p1) : std::string();
    }
    if (o.ImprimerNomsDoc) {
      std::string docs;
      // The day is tested as a half-open range, from D to before D + 1, so a document stamped with
      // a time on that day is included.
      for (std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
               "DB_D_COMPTA", "SELECT DCPT_LIB FROM DOCUMENT_COMPTE WHERE CPT_CODE = " + LitListe(b.Compte) +
                                  " AND DCPT_DATE >= " + v.LaDate(D) + " AND DCPT_DATE < " + v.LaDate(D + 1) + " ORDER BY DCPT_CODE");
           !d->Eof(); d->Next())
        docs += "- " + d->FieldByName("DCPT_LIB").AsString() + "\n";
      if (!docs.empty()) b.Documents = "Document(s) rattaché(s) au compte \n" + docs;
    }
    if (o.NoteClientFinal)
      if (const auto c = clients.find(b.Compte); c != clients.end()) b.NoteClient = SansTabulations(c->second);
    // Ledger lines are read only for accounts flagged to print them. When CPT_NOTE_LET is also
    // set, the query leaves out the lines whose LE_LET is filled, unless LE_LET_PARTIEL is true.
    if (grandLivre && q->FieldByName("CPT_NOTE_IMPGL").AsBoolean()) {
      for (std::unique_ptr<TKELQuery> g = KELBdd::CreerRequete(
               "DB_D_COMPTA",
               "SELECT LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_JOUR, ECR_MOIS, ECR_ANNEE, LE_PIECE, ECRITURE.JNL_CODE AS JNL FROM "
               "(LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) INNER JOIN COMPTE ON "
               "COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE LIGNE_ECRITURE.CPT_CODE = " + LitListe(b.Compte) + " AND " +
                   conditionGL + " AND COMPTE.CPT_NOTE_IMPGL = TRUE AND (COMPTE.CPT_NOTE_LET = FALSE OR LE_LET IS NULL OR LE_LET = \"\" "
                   "OR LE_LET_PARTIEL = TRUE) ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR");
           !g->Eof(); g->Next()) {
        TLigneGLPtSuspens l;
        TryEncodeDate(g->FieldByName("ECR_ANNEE").AsInteger(), g->FieldByName("ECR_MOIS").AsInteger(), g->FieldByName("LE_JOUR").AsInteger(),
                      l.Date);
        l.Libelle = g->FieldByName("LE_LIB").AsString();
        l.Debit = ReelLN(*g, "LE_DEB_PIV");
        l.Credit = ReelLN(*g, "LE_CRE_PIV");
        l.Piece = g->FieldByName("LE_PIECE").AsString();
        l.Journal = g->FieldByName("JNL").AsString();
        b.GrandLivre.push_back(std::move(l));
      }
    }
    blocs.push_back(std::move(b));
  }
  return blocs;
}

}  // namespace kel
