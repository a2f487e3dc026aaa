// The data of the points-in-suspense recap (see RecapPtSuspens.h).
#include "revision/dashboard/RecapPtSuspens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/evaluator/TEvaluateur.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// The query must name its count N, the field read here.
int Compter(const std::string& Sql) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql);
  return q->Eof() ? 0 : q->FieldByName("N").AsInteger();
}

// The nesting of "N°" tokens, counted across the nested evaluations of one note.
struct TEvaluationNote {
  // A reference, not a copy: the formula must outlive the evaluation.
  const std::string& Formule;
  // Goes up for each token the evaluator can't resolve and never comes down, so it counts tokens
  // over the whole evaluation of a note, not the current depth.
  int NbRecursivites = 0;

  // Each level has its own evaluator, but the handler captures this, so all levels share the
  // counter. Without the limit, a formula holding an "N°" token would recurse until the stack ran
  // out; here the 129th token raises, and the exception leaves through every level.
  double Evaluer(const std::string& Texte) {
    TEvaluateur e;
    e.SetFormule(Texte);
    e.SurErreurConversion = [this](const std::string& Jeton) -> double {
      if (++NbRecursivites > 128) throw Exception("Recursivité infinie !");
      if (Jeton.rfind("N°", 0) != 0) throw Exception("Commande \"" + Jeton + "\" inconnue !");
      return Evaluer(Formule);
    };
    return e.Calculer();
  }
};

// A null date counts as 0, so a note with neither date gets 0. In NoteRetenue such a note fails an
// ordinary start date but passes an end date.
TDateTime DateNote(TKELQuery& q, const char* Modif, const char* Date) {
  const TDateTime m = q.FieldByName(Modif).IsNull() ? 0 : q.FieldByName(Modif).AsDateTime();
  if (m != 0) return m;
  return q.FieldByName(Date).IsNull() ? 0 : q.FieldByName(Date).AsDateTime();
}

// Does Code occur in the ";"-separated list?
bool DansListe(const std::string& Liste, const std::string& Code) { return Liste.find(Code) != std::string::npos; }

// Affectations goes into the SET clause as it stands, so callers must turn its values into Jet
// literals first. Type 0 selects the computed notes' table and NCC prefix, any other type the
// account notes' table and NC. Callers change the note in memory only after this returns, so a
// failed update leaves it as it was.
void Ecrire(const TNoteRecap& Note, const std::string& Affectations) {
  const bool calcul = Note.Type == 0;
  const std::string p = calcul ? "NCC" : "NC";
  int a, m, j;
  DecodeDate(Now(), a, m, j);
  // DATESERIAL takes year, month and day as numbers, so the stored day doesn't depend on a
  // regional date order and has no time part.
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      Format("UPDATE %s SET %s, %s_COL = %s, %s_DATE = DATESERIAL(%d, %d, %d) WHERE %s_CODE = %d",
                             calcul ? "NOTES_CAL_COMPTE" : "NOTES_COMPTE", Affectations, p, Jet().Texte(CodeCollaborateur()),
                             p, a, m, j, p, Note.Code));
}

}  // namespace

// Counts straight from the note tables, without the join on BALANCE that ChargerNotesRecap makes,
// so it can exceed the number of notes loaded.
int CompterNotesEnSuspens() {
  return Compter("SELECT COUNT(*) AS N FROM NOTES_COMPTE WHERE NC_SUS = TRUE") +
         Compter("SELECT COUNT(*) AS N FROM NOTES_CAL_COMPTE WHERE NCC_SUS = TRUE");
}

// A new TEvaluationNote per formula starts the token count at 0, so one note can't use up
// another's allowance.
double EvaluerFormuleNote(const std::string& Formule) {
  TEvaluationNote e{Formule};
  return e.Evaluer(Formule);
}

std::vector<TNoteRecap> ChargerNotesRecap(TExerciceRecap Exercice, const std::string& Compte) {
  // Indexed by TExerciceRecap: the entries must stay in the order of the enum's values, 0 to 3.
  static const char* const Conditions[] = {"(NCC_EXE = 0)", "(NCC_EXE = 10)", "(NCC_EXE = 0 OR NCC_EXE = 10)", "(NCC_EXE = 1)"};
  std::string condition = Conditions[Exercice];
  if (!Compte.empty()) condition += " AND BALANCE.CPT_CODE = " + Jet().Texte(Compte);
  std::string conditionNC = condition;
  // The same condition serves both tables once the prefix is changed: "NCC_EXE = 0 OR NCC_EXE =
  // 10" becomes "NC_EXE = 0 OR NC_EXE = 10" in two passes. The loop ends because the replacement
  // doesn't contain the searched text.
  for (size_t p; (p = conditionNC.find("NCC_")) != std::string::npos;) conditionNC.replace(p, 4, "NC_");

  std::vector<TNoteRecap> notes;
  // Fills the fields whose columns differ only by prefix. Type, text and amount are left to the
  // two loops.
  auto commun = [](TKELQuery& q, TNoteRecap& n, const std::string& P) {
    n.Cycle = q.FieldByName("CYC_CODE").AsString();
    n.Compte = q.FieldByName("CPT_CODE").AsString();
    n.Sus = q.FieldByName(P + "_SUS").AsBoolean();
    n.Per = q.FieldByName(P + "_PER").AsBoolean();
    n.Reg = q.FieldByName(P + "_REG").AsBoolean();
    // Suspense wins when both flags are set.
    n.Statut = n.Sus ? 1 : n.Per ? 2 : 0;
    n.Col = Trim(q.FieldByName(P + "_COL").AsString());
    // The placeholders for blank collaborators and categories give the filters and choosers a code
    // to match.
    if (n.Col.empty()) n.Col = "???";
    n.Cat = Trim(q.FieldByName(P + "_CAT").AsString());
    if (n.Cat.empty()) n.Cat = "-";
    n.Date = DateNote(q, (P + "_DATE_MODIF").c_str(), (P + "_DATE").c_str());
    n.Code = q.FieldByName(P + "_CODE").AsInteger();
    const int exe = q.FieldByName(P + "_EXE").AsInteger();
    if (exe == 10) n.NP1 = "NP1";
    if (exe == 1) n.NM1 = "NM1";
  };
  // The inner join drops notes whose account has no BALANCE row.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA",
           "SELECT BALANCE.CYC_CODE, NCC_CODE, BALANCE.CPT_CODE, NCC_TXT, NCC_SUS, NCC_PER, NCC_REG, NCC_CAT, NCC_COL, NCC_DATE, "
           "NCC_DATE_MODIF, NCC_FORMULE, NCC_EXE FROM NOTES_CAL_COMPTE INNER JOIN BALANCE ON BALANCE.CPT_CODE = "
           "NOTES_CAL_COMPTE.CPT_CODE WHERE " + condition + " ORDER BY BALANCE.CPT_CODE");
       !q->Eof(); q->Next()) {
    TNoteRecap n;
    n.Type = 0;
    commun(*q, n, "NCC");
    n.Texte = q->FieldByName("NCC_TXT").AsString();
    n.Formule = q->FieldByName("NCC_FORMULE").AsString();
    // A formula that fails marks its own note and the load goes on. The reset also covers a value
    // already assigned when the formatting raises.
    try {
      n.Valeur = EvaluerFormuleNote(n.Formule);
      n.Montant = KELFormater::Nombre(static_cast<long double>(*n.Valeur), ktcNumerique);
    } catch (const std::exception&) {
      n.Valeur.reset();
      n.Montant = "#CALCUL";
    }
    notes.push_back(std::move(n));
  }
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA",
           "SELECT NC_CODE, BALANCE.CYC_CODE, BALANCE.CPT_CODE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_CAT, NC_COL, NC_DATE, "
           "NC_DATE_MODIF, NC_EXE FROM NOTES_COMPTE INNER JOIN BALANCE ON BALANCE.CPT_CODE = NOTES_COMPTE.CPT_CODE WHERE " +
               conditionNC + " AND NC_TYP = 0 ORDER BY BALANCE.CPT_CODE");
       !q->Eof(); q->Next()) {
    TNoteRecap n;
    n.Type = 2;
    commun(*q, n, "NC");
    n.Texte = q->FieldByName("NC_NOTE").AsString();
    notes.push_back(std::move(n));
  }
  // The two loads were appended one after the other, so they have to be merged here. LignesRecap
  // relies on this order to detect a change of account and to place totals. Code settles ties, so
  // equal accounts and types come out in a fixed order.
  std::sort(notes.begin(), notes.end(), [](const TNoteRecap& a, const TNoteRecap& b) {
    if (a.Compte != b.Compte) return a.Compte < b.Compte;
    return a.Type != b.Type ? a.Type < b.Type : a.Code < b.Code;
  });
  return notes;
}

// Each criterion can only reject, so a note must pass them all. The choices of N and of N with N+1
// don't look at NM1: notes of N-1 are kept out by the condition used at loading.
bool NoteRetenue(const TNoteRecap& n, const TFiltreRecap& f) {
  switch (f.Exercice) {
    case erN: if (!n.NP1.empty()) return false; break;
    case erNP1: if (n.NP1.empty()) return false; break;
    case erNM1: if (n.NM1.empty()) return false; break;
    case erNEtNP1: break;
  }
  if (f.Statut == srSuspens && n.Statut != 1) return false;
  if (f.Statut == srPermanente && n.Statut != 2) return false;
  if (f.Terminees == trTerminees && !n.Reg) return false;
  if (f.Terminees == trNonTerminees && n.Reg) return false;
  if (const std::string c = Trim(f.Compte); !c.empty() && n.Compte != c) return false;
  if (!f.Cycles.empty() && !DansListe(f.Cycles, n.Cycle)) return false;
  if (!f.Categories.empty() && !DansListe(f.Categories, n.Cat)) return false;
  if (!f.Collaborateurs.empty() && !DansListe(f.Collaborateurs, n.Col)) return false;
  if (f.Debut && n.Date < f.DateDebut) return false;
  if (f.Fin && n.Date > f.DateFin) return false;
  return true;
}

// Needs the order ChargerNotesRecap gives. With computed notes of 10.00 and 5.50 and one account
// note, an account yields two rows, a total of 15.50 with empty hidden values, then the note.
// Without the account note, the total carries the account and "0".
std::vector<TLigneRecap> LignesRecap(const std::vector<TNoteRecap>& Notes, const TFiltreRecap& Filtre) {
  std::vector<TLigneRecap> lignes;
  std::string compte;
  bool calculsOuverts = false, echec = false;
  Currency total;
  auto fermer = [&](bool FinDeCompte) {
    // Nothing to close when no computed note came since the last total, so an account with account
    // notes alone gets no total row.
    if (!calculsOuverts) return;
    TLigneRecap t;
    t.Total = true;
    t.TotalTexte = echec ? "#CALCUL" : KELFormater::Nombre(total, ktcMonnetaire);
    if (FinDeCompte) t.CompteCache = compte, t.TypeCache = "0";
    lignes.push_back(std::move(t));
    calculsOuverts = false;
  };
  for (int i = 0; i < static_cast<int>(Notes.size()); ++i) {
    const TNoteRecap& n = Notes[static_cast<size_t>(i)];
    if (!NoteRetenue(n, Filtre)) continue;
    TLigneRecap l;
    // The index is into the unfiltered list, so it stays right when notes before it are left out.
    l.Note = i;
    l.CompteCache = n.Compte;
    l.TypeCache = n.Type == 0 ? "0" : "2";
    // The test for no rows yet opens the first account even if its code is empty, like the initial
    // value of compte.
    if (n.Compte != compte || lignes.empty()) {
      // Must come before compte, total and echec are reset, because the total row is built from
      // the previous account's values.
      fermer(true);
      compte = n.Compte;
      total = Currency();
      echec = false;
      l.Cycle = n.Cycle;
      l.Compte = n.Compte;
    }
    if (n.Type == 0) {
      calculsOuverts = true;
      // Each amount is rounded before it is added, so the total agrees with the rows as
      // MontantRecap shows them: 10.004 twice gives 20.00, not 20.01.
      if (n.Valeur) total += Currency::DepuisDouble(*n.Valeur).Arrondir(2);
      else echec = true;
    } else {
      // The first account note closes the computed ones; for the next ones this does nothing. The
      // note's own row is added afterwards, so it falls below the total.
      fermer(false);
    }
    lignes.push_back(std::move(l));
  }
  // The last account has no following note to close it.
  fermer(true);
  return lignes;
}

std::string MontantRecap(const std::optional<double>& Valeur, bool& Negatif) {
  Negatif = false;
  if (!Valeur) return "#CALCUL";
  // The sign is taken after rounding, so -0.004 shows as zero and isn't flagged negative.
  const Currency m = Currency::DepuisDouble(*Valeur).Arrondir(2);
  Negatif = m < Currency();
  return KELFormater::Nombre(m, ktcMonnetaire);
}

std::vector<std::pair<std::string, std::string>> CategoriesRecap() {
  // This entry must stay first: IndexCategorieRecap returns 0 for "NC" and "NCC".
  std::vector<std::pair<std::string, std::string>> c{{"-", "Note de compte/calcul"}};
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE"); !q->Eof();
       q->Next())
    c.emplace_back(q->FieldByName("CN_CODE").AsString(), q->FieldByName("CN_LIB").AsString());
  return c;
}

int IndexCategorieRecap(std::vector<std::pair<std::string, std::string>>& Categories, const std::string& Code) {
  for (size_t i = 0; i < Categories.size(); ++i)
    if (Categories[i].first == Code) return static_cast<int>(i);
  // Tested after the search, so a category really stored under one of these codes keeps its own
  // position.
  if (Code == "NC" || Code == "NCC") return 0;
  KELBdd::ExecuterSQL("DB_C_COMPTA",
                      "INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES (" + Jet().Texte(Code) + ", " + Jet().Texte(Code) + ")");
  // Keeps the list in step with the table, so the next call finds the code instead of inserting it
  // again.
  Categories.emplace_back(Code, Code);
  return static_cast<int>(Categories.size()) - 1;
}

std::vector<std::pair<std::string, std::string>> CollaborateursRecap(const std::vector<TNoteRecap>& Notes) {
  std::vector<std::pair<std::string, std::string>> c;
  for (const TNoteRecap& n : Notes) {
    // Each collaborator is looked up once, however many notes they have.
    if (std::any_of(c.begin(), c.end(), [&n](const auto& e) { return e.first == n.Col; })) continue;
    if (n.Col == "???") {
      c.emplace_back("???", "Non renseigné");
      continue;
    }
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT COL_LIB FROM COLLABORATEUR WHERE COL_CODE = " + Jet().Texte(n.Col));
    // A code missing from the table stays in the list with an empty label, so its notes can still
    // be filtered.
    c.emplace_back(n.Col, q->Eof() ? std::string() : q->FieldByName("COL_LIB").AsString());
  }
  std::sort(c.begin(), c.end());
  return c;
}

bool EnregistrerTermineeRecap(TNoteRecap& Note, bool Terminee) {
  // Tested before any write, so a refusal changes neither the database nor the note.
  if (Note.Statut == 0) return false;
  const std::string p = Note.Type == 0 ? "NCC" : "NC";
  Ecrire(Note, p + "_REG = " + Jet().Booleen(Terminee));
  Note.Reg = Terminee;
  Note.Col = CodeCollaborateur();
  return true;
}

// Both flags are written each time, so the two statuses exclude each other: 2 clears SUS and sets
// PER. Status 0 also clears the finished mark, which EnregistrerTermineeRecap accepts only on a
// note with a status.
void EnregistrerStatutRecap(TNoteRecap& Note, int Statut) {
  const std::string p = Note.Type == 0 ? "NCC" : "NC";
  const bool sus = Statut == 1, per = Statut == 2;
  std::string a = Format("%s_SUS = %s, %s_PER = %s", p, Jet().Booleen(sus), p, Jet().Booleen(per));
  if (Statut == 0) a += ", " + p + "_REG = FALSE";
  Ecrire(Note, a);
  Note.Sus = sus, Note.Per = per, Note.Statut = Statut;
  if (Statut == 0) Note.Reg = false;
  Note.Col = CodeCollaborateur();
}

void EnregistrerCategorieRecap(TNoteRecap& Note, const std::string& Categorie) {
  const std::string p = Note.Type == 0 ? "NCC" : "NC";
  // "-" exists only in memory: it is stored as an empty text, which loading turns back into "-".
  Ecrire(Note, p + "_CAT = " + Jet().Texte(Categorie == "-" ? std::string() : Categorie));
  Note.Cat = Categorie;
}

std::string TitreRecap(TStatutRecap Statut) {
  switch (Statut) {
    case srSuspens: return "Liste des points en suspens";
    case srPermanente: return "Liste des notes permanentes";
    default: return "Liste des notes de compte";
  }
}

}  // namespace kel
