/*
 * Carries the demo dossier through a revision: the settings are stored first, then the accounts of
 * one cycle are signed off and the cycle validated, then a revision guide is generated and one of
 * its questions answered. The two functions that take an output folder work on the dossier's own
 * bases, read the result back by queries and write it as semicolon-separated text, returning a
 * one-line summary. All of it goes through the shared data modules, so the dossier must be open
 * beforehand. The current collaborator is part of that shared state: the balance step leaves it at
 * "DEMO", the guide step blanks it for its own duration and then puts it back.
 */
#include "demo/SortieRevision.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "demo/OutilsDemo.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/U_KELException.h"
#include "dossier/ModulesAnnexes.h"
#include "revision/guide/GenerationGuide.h"
#include "revision/guide/GuideRevision.h"
#include "revision/workspace/RequeteBalance.h"
#include "revision/workspace/SituationBalance.h"
#include "revision/workspace/ValidationCycle.h"
#include "revision/workspace/VisasBalance.h"

namespace kel::demo {

namespace fs = std::filesystem;

namespace {

// The cycle the demo's reviewer revises and validates.
constexpr const char* kCycleRevise = "A";

}  // namespace

// Can be run again on the same dossier: the journal is inserted only when its code is absent, and
// the parameter row is overwritten with the same values.
void ParametrerRevision() {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (!KELBdd::ExisteClause("DB_D_COMPTA", "JOURNAL", "WHERE JNL_CODE = \"SI\"")) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"SI\", "
                                       "\"Situation et inventaire\", 5)");
    // The row went in by direct SQL, not through the module's JOURNAL table, so that table is
    // refreshed to take it in.
    KELBdd::RafraichirTables({compta.TableJOURNAL()});
  }
  // Edits the row the shared table stands on, with no positioning of its own. MAJParametres comes
  // after Post, once the new values are stored.
  TKELTable& parametre = *compta.TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
  parametre.FieldByName("PAR_REV_JNL").SetAsString("SI");
  parametre.Post();
  compta.MAJParametres();
}

// A refused account, an empty cycle or a refused validation throws before the report is built, so
// the file is written only after the whole cycle has gone through.
std::string ReviserBalance(const fs::path& Sorties) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  compta.RafraichirRacinesCycles();
  compta.MAJCycleBalance();
  DataModuleBDDCommun().SetCollaborateur("DEMO");

  // The visas and the cycle validation both report into this one list, in call order. The lambda
  // holds it by reference, so it has to outlive both uses.
  std::vector<std::string> refus;
  const TAvertissement avertir = [&](const std::string& Texte) { refus.push_back(Texte); };
  TVisasBalance visas;
  visas.Avertir = avertir;
  visas.Compteurs.Charger();
  TSelectionBalance selection;
  selection.Cycle = kCycleRevise;
  {
    // The cycle's accounts as the window lists them, each revised as a click on its revision cell does.
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteBalanceTriee(selection, ClauseOrdreBalanceDefaut));
    // The rows are copied out first and signed off in a second loop, so that the marks written by
    // ReviserCompte cannot disturb the query while it is being walked.
    std::vector<TVisaLigne> lignes;
    for (q->First(); !q->Eof(); q->Next()) {
      // The balance query also yields lines that are not plain accounts; only tlbCompte lines are
      // given a visa here.
      if (TypeLigneBalance(q->FieldByName("CLASSE").AsString(), q->FieldByName("SOUS_CLASSE").AsString(),
                           q->FieldByName("COLLECTIF").AsBoolean(), true) != tlbCompte)
        continue;
      TVisaLigne l;
      l.CptCode = q->FieldByName("CPT_CODE").AsString();
      l.Cycle = q->FieldByName("CYC_CODE").AsString();
      l.Revise = q->FieldByName("REVISE").AsBoolean();
      l.Supervise = q->FieldByName("SUPERVISE").AsBoolean();
      l.ColRev = q->FieldByName("COL_CODE_REV").AsString();
      l.ColSup = q->FieldByName("COL_CODE_SUP").AsString();
      lignes.push_back(l);
    }
    if (lignes.empty()) throw EKELException("kel_demo", std::string("Le cycle ") + kCycleRevise + " du dossier DEMO n'a aucun compte");
    for (const TVisaLigne& l : lignes) {
      // An empty string means the visa is allowed; the first reason given ends the run.
      const std::string r = visas.RefusRevision(tlbCompte, l);
      if (!r.empty()) throw EKELException("kel_demo", "Révision du compte " + l.CptCode + " refusée : " + r);
      visas.ReviserCompte(l, true, kCycleRevise);
    }
  }
  TContexteCycle contexte;
  contexte.Cycle = kCycleRevise;
  // A cycle already validated, by an earlier run for instance, is not validated again: the && then
  // skips ValiderCycle.
  if (!MarquesCycle(kCycleRevise, "").Valide && !ValiderCycle(contexte, true, true, avertir))
    throw EKELException("kel_demo", std::string("Validation du cycle ") + kCycleRevise + " refusée : " +
                                        (refus.empty() ? std::string() : refus.front()));

  // The whole balance, every cycle, as the window's tab "Tous" shows it once reloaded: the general accounts and
  // one line for each collective with its customers' or suppliers' accounts.
  std::string rapport = "Balance de révision du dossier DEMO (exercice N)\n"
                        "Compte;Libellé;Cycle;Débit N;Crédit N;Solde N;Révisé par\n";
  long long comptes = 0;
  Currency debit, credit;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteBalanceTriee(TSelectionBalance{}, ClauseOrdreBalanceDefaut));
    for (q->First(); !q->Eof(); q->Next()) {
      const TTypeLigneBalance type = TypeLigneBalance(q->FieldByName("CLASSE").AsString(), q->FieldByName("SOUS_CLASSE").AsString(),
                                                      q->FieldByName("COLLECTIF").AsBoolean(), true);
      // Other line types stay out of the file, the count and both totals alike, so the three
      // always describe the same lines.
      if (type != tlbCompte && type != tlbCollectif) continue;
      const Currency d = q->FieldByName("BAL_DEBIT_N").AsCurrency(), c = q->FieldByName("BAL_CREDIT_N").AsCurrency();
      ++comptes;
      debit = debit + d;
      credit = credit + c;
      // A collective has its title in LIB, an account in CPT_LIB. The reviewer's code is shown
      // only while the line is marked revised.
      rapport += q->FieldByName("CPT_CODE").AsString() + ";" +
                 q->FieldByName(type == tlbCollectif ? "LIB" : "CPT_LIB").AsString() + ";" +
                 q->FieldByName("CYC_CODE").AsString() + ";" + Montant(d) + ";" + Montant(c) + ";" +
                 Montant(q->FieldByName("BAL_SOLDE_N").AsCurrency()) + ";" +
                 (q->FieldByName("REVISE").AsBoolean() ? q->FieldByName("COL_CODE_REV").AsString() : std::string()) + "\n";
    }
  }
  // Loaded anew after the visas and the validation, so the figures come from what is stored rather
  // than from the counters held by the visas object.
  TCompteursCycles compteurs;
  compteurs.Charger();
  rapport += "Cycle;Libellé;Comptes;Révisés;Avancement;Validation\n";
  std::string resume;
  for (const TCompteursCycle& c : compteurs.Lignes()) {
    // Revised plus not revised: 4 and 1 give a total of 5.
    const int32_t total = c.NbRev[0] + c.NbNonRev[0];
    const TProgressionVisas p = ProgressionVisas(compteurs, c.Code, "");
    // "*" is the line for all cycles together, which has no validation state of its own to ask
    // for.
    const std::string validation = c.Code == "*" ? std::string() : EtatValidationCycle(c.Code, "").Valide;
    rapport += c.Code + ";" + c.Libelle + ";" + std::to_string(total) + ";" + std::to_string(c.NbRev[0]) + ";" +
               (p.Revises.Visible ? p.Revises.Texte + " " + p.Revises.Pourcentage : std::string()) + ";" + validation +
               "\n";
    // This assigns the summary while the "*" line appends to it, so the revised cycle has to come
    // before "*" in the list.
    if (c.Code == kCycleRevise)
      resume = std::string("cycle ") + kCycleRevise + " " + p.Revises.Texte + " " + p.Revises.Pourcentage +
               (validation.empty() ? "" : ", validé");
    if (c.Code == "*") resume += ", tous cycles " + p.Revises.Texte + " " + p.Revises.Pourcentage;
  }
  EcrireSortie(Sorties / "revision-balance.txt", rapport);
  // The "*" line is not a cycle, hence the minus one: 10 lines are reported as 9 cycles.
  return std::to_string(comptes) + " comptes en " + std::to_string(compteurs.Lignes().size() - 1) +
         " cycles, débit " + Montant(debit) + ", crédit " + Montant(credit) + " ; " + resume +
         " (revision-balance.txt)";
}

std::string GenererGuideRevision(const fs::path& Sorties) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  const std::string collaborateur = CodeCollaborateur();
  // Restores the collaborator and closes the guide bases on every way out, exceptions included. It
  // is declared before the code is blanked and the bases opened, so a failure there is covered
  // too; the guide and the queries, declared later, are destroyed before the bases close.
  struct TRetablir {
    TDataModuleBDDCommun& Commun;
    std::string Collaborateur;
    ~TRetablir() {
      Commun.SetCollaborateur(Collaborateur);
      DataModuleBDDGuideRev().FermerDossier();
      DataModuleBDDGuideRev().FermerCommun();
    }
  } retablir{commun, collaborateur};
  commun.SetCollaborateur("");
  DataModuleBDDGuideRev().OuvrirCommun();
  DataModuleBDDGuideRev().OuvrirDossier(false);

  TGenerationGuide guide;
  if (!guide.VerifierPrerequis()) throw EKELException("kel_demo", "Guide de révision : prérequis du dossier non remplis");
  guide.Selection.Chapitres = {"T"};
  guide.Selection.Niveau = 1;
  guide.Generer();
  // A negative code means that no generation is recorded for this closing date.
  const int32_t generation = CodeGenerationGuide(FinExercice());
  if (generation < 0) throw EKELException("kel_demo", "Le guide de révision de l'exercice n'a pas été généré");
  // Gives the guide row of a chapter T question within this generation only, or -1 when there is
  // none.
  const auto ligneDe = [&](const std::string& Question) {
    auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT GR_CODE FROM GUIDE_REVISION WHERE GEN_CODE = " +
                                                       std::to_string(generation) + " AND CHA_CODE = \"T\" AND QUE_CODE = \"" +
                                                       Question + "\"");
    return q->Eof() ? -1 : q->FieldByName("GR_CODE").AsInteger();
  };
  const int32_t t01 = ligneDe("T01");
  if (t01 < 0) throw EKELException("kel_demo", "La question T01 n'est pas dans le guide de révision");
  // Recorded before the report's query runs, so the file shows the guide with this answer in it.
  guide.EnregistrerVisa(t01, 'O', false);

  std::string rapport = "Guide de révision du dossier DEMO, exercice clos le " + DateToStr(FinExercice()) +
                        ", chapitre T\nOrdre;Question;Suite de;Réponse;Libellé\n";
  long long questions = 0, repondues = 0, suites = 0;
  // The table is joined to itself to find the question each row follows. The LEFT JOIN keeps
  // questions that follow none; their PARENT is null.
  auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT G.GR_ORDRE, G.QUE_CODE, G.GR_VISA, P.QUE_CODE AS PARENT FROM "
                                                 "GUIDE_REVISION AS G LEFT JOIN GUIDE_REVISION AS P ON P.GR_CODE = "
                                                 "G.GR_CODE_ANT WHERE G.GEN_CODE = " + std::to_string(generation) +
                                                 " ORDER BY G.GR_ORDRE, G.QUE_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string question = q->FieldByName("QUE_CODE").AsString(), visa = q->FieldByName("GR_VISA").AsString();
    const std::string parent = q->FieldByName("PARENT").IsNull() ? std::string() : q->FieldByName("PARENT").AsString();
    std::string libelle;
    // Titles are in another base than the guide rows, hence one lookup per question. A question
    // without a title is still listed, with that column empty.
    auto l = KELBdd::CreerRequete("DB_C_GRPERS", "SELECT QUE_TITRE FROM QUESTION WHERE CHA_CODE = \"T\" AND QUE_CODE = \"" +
                                                     question + "\"");
    if (!l->Eof()) libelle = l->FieldByName("QUE_TITRE").AsString();
    ++questions;
    // Only "O" and "N" count as answers; any other visa leaves the question to be dealt with, so
    // 12 questions with 1 answered leave 11.
    if (visa == "O" || visa == "N") ++repondues;
    if (!parent.empty()) ++suites;
    rapport += std::to_string(q->FieldByName("GR_ORDRE").AsInteger()) + ";" + question + ";" + parent + ";" + visa + ";" +
               libelle + "\n";
  }
  EcrireSortie(Sorties / "revision-guide.txt", rapport);
  return "chapitre T, " + std::to_string(questions) + " questions dont " + std::to_string(suites) + " suite(s), " +
         std::to_string(repondues) + " répondue(s), " + std::to_string(questions - repondues) +
         " à traiter (revision-guide.txt)";
}

}  // namespace kel::demo
