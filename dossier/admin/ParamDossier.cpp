/*
 * Applies the rules behind the accounting parameters of an open dossier, from the values saved
 * when they are shown to the work done when they are closed. SauverValeurs fills a
 * TEtatParamDossier, and Fermer later compares the edited row with it to decide which questions
 * and follow-up work are due, so the first must have run before the second. Most rules come in two
 * layers: a function that only computes a text, a condition or SQL statements from its arguments,
 * and a caller that queries the databases, asks the user and runs the result. The rules that
 * change the parameter row open it for editing themselves and mostly leave the posting to their
 * caller, while Fermer posts before it checks.
 */
#include "dossier/admin/ParamDossier.h"

#include <chrono>
#include <thread>

#include "accounting/DossierNPC.h"
#include "accounting/Lettrage.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/MajBalance.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// A column some parameter tables lack reads as empty (the older bases' rows hold fewer options).
std::string TexteParam(const TMemTable& T, const std::string& Champ) {
  // A null value reads like a missing column. Code that must tell the two apart calls FindField
  // itself, as RequetesCopieWeb does for the VAT management.
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
// 0 stands for "no date" throughout: the prior-exercise loops stop on it and the revision date
// checks skip it.
TDateTime DateParam(const TMemTable& T, const std::string& Champ) {
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() ? f->AsDateTime() : 0;
}
bool BooleenParam(const TMemTable& T, const std::string& Champ) {
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() && f->AsBoolean();
}
int32_t EntierParam(const TMemTable& T, const std::string& Champ) {
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

void InformerParam(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }
bool OuiParam(const std::string& Question) { return KelMessageDlg::Afficher(Question, mtWarning, mbYesNo) == mrYes; }

// Posting is tried only in an editing state, so a row that was merely looked at goes through
// unchanged.
void PosterParam(TKELTable& T) {
  if (T.State() == dsEdit || T.State() == dsInsert) T.Post();
}
// Edits and posts in one go, so Fermer's later reads and statements see the restored value already
// stored.
void EcrireParam(TKELTable& T, const char* Champ, const std::string& Valeur) {
  if (T.State() != dsEdit && T.State() != dsInsert) T.Edit();
  T.FieldByName(Champ).SetAsString(Valeur);
  T.Post();
}

// The statement must name its count NB, the column read here.
int32_t CompterParam(const std::string& Sql) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Sql);
  return q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
}

// Asked by Fermer as the last condition before the dossier is closed for the analysis.
const char* const MessageLongueur =
    "La taille des comptes a changé. Voulez-vous lancer l'analyse afin d'uniformiser le plan comptable ?";

}  // namespace

// Partial lettering is saved twice: the raw letter, to put back if the user changes their mind,
// and the resolved answer, to know whether it was really allowed. A row holding "C" under a firm
// set to "O" saves "C" and true.
void TRegleParamDossier::SauverValeurs(const TMemTable& Parametre, TEtatParamDossier& Etat) {
  Etat.SavRappro = TexteParam(Parametre, "PAR_RAPP_BQ");
  Etat.SavLgComptes = EntierParam(Parametre, "PAR_LONG_CPT");
  Etat.SavDateRevision = DateParam(Parametre, "PAR_REV_DATE");
  Etat.SavRetirerCts = BooleenParam(Parametre, "PAR_RETIRER_CTS");
  Etat.SavLettragePartiel = TexteParam(Parametre, "PAR_LET_PARTIEL");
  Etat.SavLettragePartielPresent = LettragePartielAutorise(Parametre, DataModuleBDDCompta().TableCABINET_PARAMETRE());
}

// The yes/no, entry-mode and edition kinds give a text for whatever value comes in, an empty one
// included. The duplication and EDI kinds look only at the first character and keep Actuel when
// they do not know it: for tcBlocageEDI, "2" gives "EDI-TDFC/TVA" and an empty value leaves the
// text as it was.
std::string TRegleParamDossier::TexteValeurCabinet(TTexteCabinet Genre, const std::string& Valeur, const std::string& Actuel) {
  const char c = Valeur.empty() ? '\0' : Valeur[0];
  switch (Genre) {
    case tcOuiNon: return Valeur == "O" ? "Oui" : "Non";
    // A boolean column may arrive as "1", "-1" or "True" once turned into text; each counts as
    // yes.
    case tcBooleen: return Valeur == "1" || Valeur == "-1" || Valeur == "True" ? "Oui" : "Non";
    case tcDuplication:
      if (c == 'N') return "Non";
      if (c == 'O') return "C. et F.";
      if (c == 'T') return "Tous";
      return Actuel;
    case tcModeSaisie: return !Valeur.empty() && Valeur != "0" ? "En grille" : "Standard";
    case tcEditionORI: return Valeur == "RJ" ? "+ Justif." : "Seul";
    case tcBlocageEDI:
      if (c == '0') return "Aucun";
      if (c == '1') return "EDI-TDFC";
      if (c == '2') return "EDI-TDFC/TVA";
      return Actuel;
  }
  return Actuel;
}

std::vector<TRegleParamDossier::TMessage> TRegleParamDossier::ControlesAnalytiqueEtDates(
    const TMemTable& P, const TEtatParamDossier& Etat, bool PublieWeb, TDateTime DebutExercice, bool& Refus) {
  // The checks run in order and the first three outcomes return at once, so a later check may rely
  // on the earlier ones having passed. Refus is set apart from the messages because one of them
  // only informs.
  std::vector<TMessage> messages;
  Refus = false;
  if (PublieWeb && Etat.GroupeAnaActif && Etat.AnalytiqueCoche) {
    messages.push_back({mtWarning, "Vous ne pouvez pas gérer l'analytique sur un dossier activé en Web !"});
    Refus = true;
    return messages;
  }
  // An analytic level above 0 needs at least one group of account classes to work on.
  if (EntierParam(P, "PAR_NIV_ANA") > 0 && !BooleenParam(P, "PAR_ANA6") && !BooleenParam(P, "PAR_ANA7") &&
      !BooleenParam(P, "PAR_ANA12345")) {
    messages.push_back({mtWarning,
                        "Pour activer la comptabilité analytique vous devez sélectionner les comptes de charges, les "
                        "comptes de produits ou les comptes de bilan !"});
    Refus = true;
    return messages;
  }
  // Information only: Refus stays false and the close goes on, without reaching the date checks
  // below.
  if (Etat.VentilerAnaAuto) {
    messages.push_back({mtInformation,
                        "Vous venez d'activer la comptabilité analytique ! Pour que votre dossier soit conforme utilisez "
                        "la ventilation analytique automatique (Menu Fichiers/Paramétrage) !"});
    return messages;
  }
  const TDateTime revision = DateParam(P, "PAR_REV_DATE");
  // An empty revision date reads as 0 and is accepted; without that test it would count as earlier
  // than any exercise.
  if (revision != 0 && revision < DebutExercice) {
    messages.push_back({mtWarning, "La date de révision ne peut pas être inférieure à la date de début d'exercice !"});
    Refus = true;
    return messages;
  }
  // Prior exercises go back in time, N-1 first, and the first empty start ends the list. Unlike
  // the checks above, this loop goes on after a failure, so several exercises can be reported in
  // one close.
  for (int i = 1; i <= 9; ++i) {
    const TDateTime debut = DateParam(P, Format("PAR_DEB_EX%d", i));
    if (debut == 0) break;
    const TDateTime fin = DateParam(P, Format("PAR_FIN_EX%d", i));
    const char* texte = nullptr;
    // Exercise i must lie wholly before exercise i-1, and the else chain gives at most one message
    // for each. With N-1 from 01/01/2022 to 31/12/2022, an N-2 from 01/01/2021 to 01/01/2022
    // passes the first two tests and fails the third, its end falling on N-1's start. The i > 1
    // guards are there because no column numbered 0 is to be read.
    if (i > 1 && debut >= DateParam(P, Format("PAR_FIN_EX%d", i - 1)))
      texte = "N-%d : La date de début est supérieure ou égale à la date de fin de l'exercice précédent ! ";
    else if (debut > fin)
      texte = "N-%d : La date de début est supérieure ou égale à la date de fin ! ";
    else if (i > 1 && fin >= DateParam(P, Format("PAR_DEB_EX%d", i - 1)))
      texte = "N-%d : La date de fin est supérieure ou égale à la date de début de l'exercice précédent ! ";
    if (texte) {
      messages.push_back({mtWarning, Format(texte, i)});
      Refus = true;
    }
  }
  return messages;
}

// The pieces are joined by OR without outer brackets, which is enough while the result is the
// whole WHERE; adding an AND to it would need them. Charges and Produits together give CPT_CODE
// LIKE "6*" OR CPT_CODE LIKE "7*". The caller must test for an empty result, or its UPDATE would
// end on a bare WHERE.
std::string TRegleParamDossier::ConditionComptesAnalytiques(bool Charges, bool Produits, bool Bilan) {
  std::vector<std::string> morceaux;
  if (Charges) morceaux.push_back("CPT_CODE LIKE \"6*\" ");
  if (Produits) morceaux.push_back("CPT_CODE LIKE \"7*\" ");
  if (Bilan)
    morceaux.push_back(
        "CPT_CODE LIKE \"1*\" OR CPT_CODE LIKE \"2*\" OR CPT_CODE LIKE \"3*\" OR CPT_CODE LIKE \"4*\" OR "
        "CPT_CODE LIKE \"5*\" OR CPT_CODE LIKE \"C*\" OR CPT_CODE LIKE \"F*\"");
  std::string condition;
  for (size_t i = 0; i < morceaux.size(); ++i) condition += (i ? "OR " : "") + morceaux[i];
  return condition;
}

// "C" hands the decision to the firm's own row; without a firm table it counts as not allowed.
bool TRegleParamDossier::LettragePartielAutorise(const TMemTable& Parametre, const TMemTable* CabinetParametre) {
  const std::string valeur = TexteParam(Parametre, "PAR_LET_PARTIEL");
  if (valeur == "C") return CabinetParametre && TexteParam(*CabinetParametre, "CAB_LET_PARTIEL") == "O";
  return valeur == "O";
}

std::vector<std::string> TRegleParamDossier::RequetesCopieWeb(const TMemTable& P) {
  // A revision date taken away stays empty on the web copy too, never the calendar's day zero.
  const TDateTime revision = DateParam(P, "PAR_REV_DATE");
  // The VAT management lives in the dossier's own PARAMETRE when the edited table lacks it: copying the missing
  // column as 0 would switch the web copy's off.
  const bool gestionTVA = P.FindField("PAR_GESTION_TVA") ? BooleenParam(P, "PAR_GESTION_TVA") : BooleenParametreDossier("PAR_GESTION_TVA");
  // The three settings travel in one statement, booleans written as 1 or 0. The reconciliation
  // mode goes apart because it is copied only for "J" or "C"; with another mode the web copy keeps
  // the one it has.
  std::vector<std::string> requetes = {
      Format("UPDATE PARAMETRE SET PAR_GESTION_TVA = %d, PAR_REV_DATE = %s, PAR_GESTION_MULTI_HT = %d ",
             gestionTVA ? 1 : 0, revision != 0 ? KELBdd::TDateTimeToStr(revision) : "NULL",
             BooleenParam(P, "PAR_GESTION_MULTI_HT") ? 1 : 0)};
  const std::string rapp = TexteParam(P, "PAR_RAPP_BQ");
  if (rapp == "J" || rapp == "C") requetes.push_back(Format("UPDATE PARAMETRE SET PAR_RAPP_BQ = '%s'", rapp));
  return requetes;
}

// The trailing zeros are taken as padding, so the code can shrink as well as grow. With L = 6,
// "4110000" is cut to "411" and refilled to "411000", while "41112345" ends on no zero and keeps
// its 8 characters: significant digits are not cut.
std::string TRegleParamDossier::RecouperCompte(const std::string& Code, int L) {
  std::string c = Code;
  while (!c.empty() && c.back() == '0') c.pop_back();
  if (static_cast<int>(c.size()) < L) c.append(static_cast<size_t>(L) - c.size(), '0');
  return c;
}

void TRegleParamDossier::RecouperComptesEcart(TMemTable& P, int L) {
  // The row is left in its editing state; the caller posts it.
  if (P.State() != dsEdit && P.State() != dsInsert) P.Edit();
  for (const char* champ : {"PAR_CPT_ECART_CRE", "PAR_CPT_ECART_DEB"}) {
    const std::string code = TexteParam(P, champ);
    if (!Trim(code).empty() && P.FindField(champ)) P.FieldByName(champ).SetAsString(RecouperCompte(code, L));
  }
}

// Counts up to the first empty start, 9 at most: with N-1, N-2 and N-4 filled the result is 2,
// since N-4 lies beyond a gap.
int TRegleParamDossier::NbExercicesAnterieurs(const TMemTable& P) {
  int n = 0;
  while (n < 9 && DateParam(P, Format("PAR_DEB_EX%d", n + 1)) != 0) ++n;
  return n;
}

// With 3 prior exercises filled and 1 year of archives typed, the field is raised to 3 and the
// warning quotes both figures, 1 then 3. The change is not posted here. A table without the column
// gives no warning.
std::string TRegleParamDossier::ControlerArchives(TMemTable& P) {
  const int n = NbExercicesAnterieurs(P);
  if (!P.FindField("PAR_ARCH_HISTO")) return {};
  const int annees = EntierParam(P, "PAR_ARCH_HISTO");
  if (annees >= n) return {};
  if (P.State() != dsEdit && P.State() != dsInsert) P.Edit();
  P.FieldByName("PAR_ARCH_HISTO").SetAsInteger(n);
  return Format("Attention : impossible de mettre \"%d\" année(s) d'archivage tant que vous avez \"%d\" exercice(s) antérieur(s) (voir "
                "onglet \"exercices antérieurs\") !",
                annees, n);
}

// The order inside each pair matters: the deletion tests the column the update has just filled.
// Run first, it would remove the very rules that are about to be moved.
std::vector<std::string> TRegleParamDossier::RequetesDepensesRecettes(bool VersDepensesRecettes) {
  if (VersDepensesRecettes)
    return {"UPDATE KEL_BANQUE_PARAM SET KEL_PARAM_CPT_DEP_REC = KEL_PARAM_CPT, KEL_PARAM_CPT = \"\" WHERE (KEL_PARAM_CPT NOT LIKE "
            "\"C%\") AND (KEL_PARAM_CPT NOT LIKE \"F%\") AND (KEL_PARAM_CPT <> \"\")",
            "DELETE FROM KEL_BANQUE_PARAM WHERE (KEL_PARAM_CPT_DEP_REC = \"\")"};
  return {"UPDATE KEL_BANQUE_PARAM SET KEL_PARAM_CPT = KEL_PARAM_CPT_DEP_REC, KEL_PARAM_CPT_DEP_REC = \"\" WHERE KEL_PARAM_CPT_DEP_REC <> \"\"",
          "DELETE FROM KEL_BANQUE_PARAM WHERE (KEL_PARAM_CPT = \"\")"};
}

void TRegleParamDossier::AppliquerDepensesRecettes(bool VersDepensesRecettes) {
  // The move and the deletion of what it emptied go together: a failure keeps every rule as it was.
  TTransactionEcriture bloc(KELBdd::ObtenirBase("DB_D_COMPTA"));
  for (const std::string& requete : RequetesDepensesRecettes(VersDepensesRecettes)) KELBdd::ExecuterSQL("DB_D_COMPTA", requete);
  bloc.Valider();
}

// Two separate refusals. While web operations are pending, the mode must equal the web copy's:
// index 1 ("C") against a web "J" is refused, against a web "C" it passes. The mixed mode, index
// 2, is refused as soon as the web copy knows "CRBQ", pending operations or not. An index outside
// 0 to 2 reads as an empty mode.
std::string TRegleParamDossier::ControlerModeRapprochement(int Index, int WebEnAttente, const std::string& ValeurWeb,
                                                           bool WebConnaitCRBQ) {
  static const char* const Valeurs[] = {"J", "C", "M"};
  const std::string valeur = Index >= 0 && Index < 3 ? Valeurs[Index] : "";
  if (WebEnAttente > 0 && valeur != ValeurWeb)
    return "Le dossier est publié sur le web avec des rapprochements en cours le changement d'un mode de rapprochement différent de "
           "celui de IVolta est impossible !";
  if (Index == 2 && WebConnaitCRBQ) return "Le dossier est publié sur le web, le rapprochement avec une approche mixte est interdit !";
  return {};
}

// Ticking works out 12 months ending the day before the reference. For an exercise starting
// 01/01/2024, box 1 gives 01/01/2023 to 31/12/2023, then box 2 starts from the date just written
// and gives 01/01/2022 to 31/12/2022. Box i therefore needs row i-1 filled first.
void TRegleParamDossier::CocherExercice(TMemTable& P, int i, bool Coche, TDateTime DebutExercice) {
  if (i < 1 || i > 9) return;
  if (P.State() != dsEdit && P.State() != dsInsert) P.Edit();
  if (Coche) {
    P.FieldByName(Format("PAR_MON_EX%d", i)).SetAsString("E");
    // The cast drops any time of day, so both computed dates are whole days.
    const TDateTime reference = static_cast<double>(static_cast<int64_t>(i == 1 ? DebutExercice : DateParam(P, Format("PAR_DEB_EX%d", i - 1))));
    P.FieldByName(Format("PAR_DEB_EX%d", i)).SetAsDateTime(IncMonth(reference, -12));
    P.FieldByName(Format("PAR_FIN_EX%d", i)).SetAsDateTime(reference - 1);
    return;
  }
  // Unticked: this row and each following row still ticked go, one after the other.
  for (int j = i; j <= 9; ++j) {
    // The unticked row is cleared whatever it holds; the following ones only up to the first empty
    // start. Clearing them too keeps the filled exercises in one unbroken run, which the counting
    // and the date checks expect.
    if (j > i && DateParam(P, Format("PAR_DEB_EX%d", j)) == 0) break;
    P.FieldByName(Format("PAR_MON_EX%d", j)).SetAsString("E");
    P.FieldByName(Format("PAR_DEB_EX%d", j)).Clear();
    P.FieldByName(Format("PAR_FIN_EX%d", j)).Clear();
  }
}

// The second question is asked only after a Yes to the first, and the dashboard flag is raised
// only after both, so a refusal leaves nothing changed.
bool TRegleParamDossier::ConfirmerNouveauPlan(TDateTime DebutExercice, TDateTime FinExercice) {
  const std::string debut = DateToStr(DebutExercice), fin = DateToStr(FinExercice);
  InformerParam(Format("L'exercice en cours est du %s au %s", debut, fin));
  if (!OuiParam(Format("Le point d'interrogation vous informe des éléments concernés par cette activation.\r\nEtes-vous sûr de vouloir "
                       "tenir une comptabilité au nouveau format PCG2022-06, au titre de l'exercice N, en cours du %s au %s ?",
                       debut, fin)))
    return false;
  if (!OuiParam(Format("L'activation du nouveau plan comptable est irréversible. Ce dossier sera alors tenu selon le PCG2022-06.\r\nIl "
                       "est conseillé de faire une sauvegarde avant activation définitive du nouveau plan comptable.\r\nVoulez-vous "
                       "activer l'option pour cet exercice N du %s au %s ?",
                       debut, fin)))
    return false;
  DataModuleBDDCompta().RafraichirTableauAccueil = true;
  return true;
}

// The coefficient is rewritten only when it is not already 0. The row stays in its editing state
// for the caller to post.
void TRegleParamDossier::ChoisirSituationTVA(TMemTable& P, const std::string& Code) {
  if (!P.FindField("PAR_SITU_TVA")) return;
  if (P.State() != dsEdit && P.State() != dsInsert) P.Edit();
  P.FieldByName("PAR_SITU_TVA").SetAsString(Code);
  if (Code != "4" && P.FindField("PAR_COEF_DEDUC") && P.FieldByName("PAR_COEF_DEDUC").AsFloat() != 0)
    P.FieldByName("PAR_COEF_DEDUC").SetAsFloat(0);
}

std::string TRegleParamDossier::CompteEcartSaisi(const std::string& Saisi, bool Debit) {
  const std::string code = Trim(Saisi);
  return CompleterZerosCompte(code.empty() ? (Debit ? "658" : "758") : code);
}

// The first two options exclude each other, as both come from CA3. A CA3 return in a tax group
// with TypeAU "N" and regime "RS" shows the 3310-A, the group return and the periodicity, but not
// the period framed on the exercise.
TRegleParamDossier::TOptionsTVA TRegleParamDossier::OptionsDeclarationTVA(bool CA3, bool GroupeTVAStocke, bool GroupeIntegre,
                                                                          const std::string& TypeAU, const std::string& Regime) {
  TOptionsTVA o;
  o.CadrerSurExo = !CA3;
  o.Annexe3310A = CA3;
  // A stored group return stays in sight so that it can be switched off.
  o.GroupeTVA = GroupeTVAStocke || (o.Annexe3310A && GroupeIntegre && TypeAU == "N");
  const std::string r = Trim(Regime);
  o.Periodicite = r == "ES" || r == "RS" || r == "EO";
  return o;
}

bool TRegleParamDossier::ReglesReleveExistent() {
  return !KELBdd::CreerRequete("DB_D_COMPTA", "SELECT KEL_PARAM_CODE FROM KEL_BANQUE_PARAM")->Eof();
}

// True tells the caller that the box may keep its new state, false that it must go back. The rules
// have already been moved and committed when true comes back after a Yes.
bool TRegleParamDossier::BasculerDepensesRecettes(bool VersDepensesRecettes) {
  if (!ReglesReleveExistent()) return true;
  const char* question =
      VersDepensesRecettes
          ? "ATTENTION !\r\nVous allez passer votre dossier en comptabilité dépenses/recettes.\r\nLes comptes engagements contenus "
            "dans le paramétrage dossier d'KELBanque seront transférés \r\nen comptes dépenses/recettes, à l'exception des comptes "
            "clients et fournisseurs.\r\nEtes-vous sûr de vouloir continuer ?"
          : "ATTENTION !\r\nVous allez passer votre dossier en comptabilité d'engagement.\r\nLes comptes dépenses/recettes contenus "
            "dans le paramétrage dossier d'KELBanque seront transférés en comptes engagement.\r\nEtes-vous sûr de vouloir continuer ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return false;
  AppliquerDepensesRecettes(VersDepensesRecettes);
  return true;
}

// Gathers what ControlerModeRapprochement needs. Without a web connection no mode is refused.
std::string TRegleParamDossier::ControlerModeRapprochementWeb(int Index) {
  if (!DossierWebConnecte(true)) return {};
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  const int32_t enAttente = NbOperationsWebEnAttente("CRBQ");
  std::string valeurWeb;
  // The web mode is read only when operations are pending, as the rule ignores it otherwise;
  // likewise FONCTION is looked up only for the mixed mode.
  if (enAttente > 0)
    if (auto q = KELBdd::CreerRequete(web, "SELECT PAR_RAPP_BQ FROM PARAMETRE"); !q->Eof()) valeurWeb = q->FieldByName("PAR_RAPP_BQ").AsString();
  const bool crbq = Index == 2 && KELBdd::ExisteValeur(web, "FONCTION", "FONC_CODE", std::string("CRBQ"));
  return ControlerModeRapprochement(Index, enAttente, valeurWeb, crbq);
}

// "20240315000000000" shows as "15/03/2024". The length test comes first because the cuts at fixed
// positions need 8 characters.
std::string TRegleParamDossier::DateImportAffichee(const std::string& Stocke) {
  if (Trim(Stocke).size() < 8) return {};
  return Stocke.substr(6, 2) + "/" + Stocke.substr(4, 2) + "/" + Stocke.substr(0, 4);
}

// The way back: "15/03/2024" becomes "20240315000000000". The exact length of 10 is required
// because day, month and year are cut at fixed positions, which a shorter form such as "5/3/2024"
// would shift.
std::string TRegleParamDossier::DateImportStockee(const std::string& Saisie) {
  if (Saisie.size() != 10 || !KELDateHeure::VerifDate(Saisie)) return {};
  return Saisie.substr(6, 4) + Saisie.substr(3, 2) + Saisie.substr(0, 2) + "000000000";
}

// "O" and "N" share item 1, so the index alone cannot give the stored letter back.
int TRegleParamDossier::IndexComptaAutoReleve(const std::string& Valeur) {
  if (Valeur == "C") return 0;
  if (Valeur == "O" || Valeur == "N") return 1;
  return -1;
}

// Built once and returned by reference, so it can be kept by the caller. Type is the key stored in
// ROF_TYP and Prefixe the start of the reference; they can differ, as for "PIM" with "P2IM".
const std::vector<TRegleParamDossier::TReferenceFiscale>& TRegleParamDossier::ReferencesFiscales() {
  static const std::vector<TReferenceFiscale> references = {
      {"TDFC", ""}, {"CVAETDFC", "CVAE"}, {"TVA", "TVA"}, {"CVAE", "CVAE"}, {"IS", "IS"},   {"TS", "TS"},
      {"RCM", "RCM"}, {"TGAP", "TGAP"},   {"TVVI", "TVVI"}, {"TIC", "TIC"}, {"PIM", "P2IM"}, {"TDFCTETE", "ISGROUPE"}};
  return references;
}

// The order of the tests carries the rule. "NOT" gives "BNC" unless the letter is 'S', where it
// gives "IS"; "AGR" gives "IS" for 'S' and reaches "BA" only because that case has already
// returned. For "BIC", any letter other than 'R' gives "IS". An unknown chart gives an empty
// prefix.
std::string TRegleParamDossier::PrefixeTDFC(const std::string& PlanReference, char Imposition) {
  const std::string plan = Trim(PlanReference);
  if (plan == "BIC") return Imposition == 'R' ? "BIC" : "IS";
  if (plan == "BNC" || plan == "BNA") return "BNC";
  if (plan == "NOT" && Imposition != 'S') return "BNC";
  if ((plan == "AGR" || plan == "NOT") && Imposition == 'S') return "IS";
  if (plan == "AGR") return "BA";
  if (plan == "SCI") return "RF";
  if (plan == "ASS") return "IS";
  if (plan == "SCM") return "BIC";
  return {};
}

// With the prefix "TVA", "TVA12" is valid, while "TVA", "TVA012" and "IS12" are not. "ISGROUPE"
// must be tested before the prefix: under the prefix "IS", "ISGROUPE1" would otherwise leave
// "GROUPE1", which is no number. An empty prefix matches any text, so the whole value must then be
// the number.
bool TRegleParamDossier::ReferenceValide(const std::string& Valeur, const std::string& Prefixe) {
  std::string reste;
  if (Valeur.rfind("ISGROUPE", 0) == 0)
    reste = Valeur.substr(8);
  else if (Valeur.rfind(Prefixe, 0) == 0)
    reste = Valeur.substr(Prefixe.size());
  else
    return false;
  double nombre = 0;
  return !reste.empty() && reste[0] != '0' && TryStrToFloat(reste, nombre);
}

namespace {
// Values go into the ROF statements as literals written by the Jet rules, so a quote typed in a
// reference stays part of the text.
std::string LitteralROF(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
}  // namespace

// Rows already there are left alone, so calling this again keeps the references the user has
// entered. The defaults look like "TVA1", or "ISGROUPE1" for the head of a group.
void TRegleParamDossier::CreerReferencesFiscales(bool TeteDeGroupe, const std::string& PrefixeTDFC) {
  for (const TReferenceFiscale& r : ReferencesFiscales()) {
    const std::string type = r.Type;
    if (type == "TDFCTETE" && !TeteDeGroupe) continue;
    if (KELBdd::ExisteClause("DB_D_COMPTA", "ROF", "WHERE ROF_TYP = " + LitteralROF(type))) continue;
    // TDFC has no prefix in the list and takes the one passed in, normally the result of
    // PrefixeTDFC: "BIC" gives "BIC1".
    const std::string defaut = UpperCase((type == "TDFC" ? PrefixeTDFC : std::string(r.Prefixe)) + "1");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES (" + LitteralROF(type) + ", " + LitteralROF(defaut) + ")");
  }
}

// A missing row and an empty reference read the same here; ReferenceRetablie checks that the row
// exists first.
std::string TRegleParamDossier::LireReference(const std::string& Type) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = " + LitteralROF(Type));
  return q->Eof() ? std::string() : q->FieldByName("ROF_VALEUR").AsString();
}

// This is an UPDATE and adds no row: it relies on the one CreerReferencesFiscales puts in for the
// kind.
bool TRegleParamDossier::EnregistrerReference(const std::string& Valeur, const std::string& Type, const std::string& Prefixe) {
  if (!ReferenceValide(Valeur, Prefixe)) {
    KelMessageDlg::Afficher("Référence d'obligation fiscale incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ROF SET ROF_VALEUR = " + LitteralROF(Valeur) + " WHERE ROF_TYP = " + LitteralROF(Type));
  return true;
}

// Only gives the text to show; nothing is written to ROF. A kind without a row gets its default
// with no warning.
std::string TRegleParamDossier::ReferenceRetablie(const std::string& Type, const std::string& Prefixe) {
  if (KELBdd::ExisteClause("DB_D_COMPTA", "ROF", "WHERE ROF_TYP = " + LitteralROF(Type))) {
    const std::string stocke = LireReference(Type);
    if (ReferenceValide(stocke, Prefixe)) return stocke;
    // A stored value that is wrong too is told again before the default comes back.
    KelMessageDlg::Afficher("Référence d'obligation fiscale incorrecte !", mtWarning, mbOKSeul);
  }
  return UpperCase(Prefixe + "1");
}

// The existence test and the UPDATE use the same filter, so the question appears only when
// accounts would really change. With none to change, the option goes off silently and true is
// returned.
bool TRegleParamDossier::DesactiverTVAEncaissement(bool Clients) {
  const char* racine = Clients ? "C*" : "F*";
  if (!KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE", Format("WHERE CPT_TYPE_TVA = \"E\" AND CPT_CODE LIKE \"%s\"", racine))) return true;
  const std::string question = Format(
      "ATTENTION !\r\nVous allez désactiver l'option TVA sur encaissement.\r\nLe paramétrage lié à cette action va être supprimé, "
      "\r\n%s\r\nEtes-vous sûr de vouloir continuer ?",
      Clients ? "tous les comptes clients paramétrés en E passeront en D." : "tous les comptes fournisseurs paramétrés en E passeront en D.");
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return false;
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      Format("UPDATE COMPTE SET CPT_TYPE_TVA = \"D\" WHERE (CPT_TYPE_TVA = \"E\") AND (CPT_CODE LIKE \"%s\")", racine));
  return true;
}

// The order is the contract: post, check, ask, then leave if refused; only after that come the
// changes that reach beyond the row. Closing the dossier for the analysis comes last, because
// everything before it needs the dossier open.
bool TRegleParamDossier::Fermer(TKELTable& P, TEtatParamDossier& Etat, const TServicesParamDossier& Services) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // Posted first, so the checks read what was typed. These values stay stored even when the close
  // is then refused.
  PosterParam(P);

  bool refus = false;
  // A service that was not supplied counts as "not published".
  const bool publie = Services.DossierPublieWeb && Services.DossierPublieWeb();
  for (const TMessage& m : ControlesAnalytiqueEtDates(P, Etat, publie, DebutExercice(), refus))
    KelMessageDlg::Afficher(m.Texte, static_cast<TMsgDlgType>(m.Type), mbOKSeul);

  // Asked also when a check refused the close: the user answers once for what was typed.
  if (TexteParam(P, "PAR_RAPP_BQ") != Etat.SavRappro) {
    // The history is searched only when the current entries hold no reconciled line; one such line
    // in either is enough to ask.
    int32_t rapproches = CompterParam("SELECT Count(*) AS NB FROM LIGNE_ECRITURE WHERE LE_RAPP > 0");
    if (rapproches <= 0) rapproches = CompterParam("SELECT Count(*) AS NB FROM HISTO_LIGNE_ECRITURE WHERE HLE_RAPP > 0");
    if (rapproches > 0 &&
        !OuiParam("Des rapprochements ont déjà été effectués, les rapprochements futurs risquent d'être FAUX !!\r\n"
             "Etes-vous sur de vouloir changer le mode de rapprochement ?"))
      EcrireParam(P, "PAR_RAPP_BQ", Etat.SavRappro);
  }
  // Three conditions together: not allowed now, allowed at the showing, and lines that would lose
  // their partial lettering. If one fails there is nothing to ask.
  if (!LettragePartielAutorise(P, compta.TableCABINET_PARAMETRE()) && Etat.SavLettragePartielPresent &&
      KELBdd::ExisteClause("DB_D_COMPTA", "LIGNE_ECRITURE", "WHERE LE_LET_PARTIEL = TRUE")) {
    // Yes deletes the partial letterings; No puts the saved letter back, so a "C" returns as "C"
    // and the firm's choice still applies.
    if (OuiParam("Le lettrage partiel a été désactivé, ceci entraînera la suppression du lettrage partiel en cours !!\r\n\r\n"
            "Etes-vous sur de vouloir désactiver le lettrage partiel ?"))
      SupprimerLettragesPartielsDossier();
    else
      EcrireParam(P, "PAR_LET_PARTIEL", Etat.SavLettragePartiel);
  }
  // The refusal takes effect only here, after both questions; none of the steps below has run.
  if (refus) return false;

  if (Etat.NouveauPlanActif && Etat.NouveauPlanCoche) {
    try {
      ActiverNPCDossier();
    } catch (...) {
      // The switch did not go through: the setting, stored with the row above, says so again, so that the
      // switch can be asked for once more.
      if (P.State() != dsEdit && P.State() != dsInsert) P.Edit();
      P.FieldByName("PAR_UTIL_NPC").SetAsBoolean(false);
      P.Post();
      throw;
    }
    // Cleared once the switch has succeeded, so another close with the same state does not run it
    // again.
    Etat.NouveauPlanActif = false;
  }
  // Only when analytic accounting was switched on since the showing; accounts of a dossier that
  // already had it are left as they are.
  if (Etat.AnalytiqueCoche && !Etat.EtatAnaOrigine) {
    const std::string condition = ConditionComptesAnalytiques(Etat.AnaCharges, Etat.AnaProduits, Etat.AnaBilan);
    if (!condition.empty()) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE COMPTE SET CPT_ANA = \"O\" WHERE %s", condition));
      // The UPDATE went straight to the database, so the open account table is refreshed to show
      // the new marks.
      if (TKELTable* comptes = compta.TableCOMPTE()) KELBdd::RafraichirTables({comptes});
    }
  }
  // A notice only: the close goes on with no currency rate entered.
  if (BooleenParam(P, "PAR_MULTI_DEVISE")) {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT COUNT(*) AS NbParites FROM PARITES");
    if (q->Eof() || q->FieldByName("NbParites").AsInteger() == 0)
      InformerParam("Votre dossier est en multidevise, et vous n'avez aucune devise de renseignée en \"Paramétrage\\Gestion "
               "des devises\" !");
  }
  // Comes after the questions, so the web copy receives the reconciliation mode finally kept and
  // not one the user has just taken back.
  if (DossierWebConnecte(true)) {
    TKELDataBase& web = compta.MySQLDataBaseDB_D_COMPTA();
    for (const std::string& requete : RequetesCopieWeb(P)) KELBdd::ExecuterSQL(web, requete);
  }
  if (BooleenParam(P, "PAR_RETIRER_CTS") != Etat.SavRetirerCts)
    InformerParam("La modification de l'option \"Ne pas afficher les centimes\" ne sera effective qu'après la fermeture du "
             "dossier !");
  // A date added, moved or taken away all count as a change, an empty one reading as 0.
  if (DateParam(P, "PAR_REV_DATE") != Etat.SavDateRevision) {
    if (ExisteEcrituresSimulation()) {
      TAttente attente("AttenteSuppEcrSimu");
      attente.SetTitre("Patientez");
      attente.SetTexte("Suppression des écritures de simulation d'à-nouveau...");
      attente.SurTraitement = [](TAttente*) {
        SupprimerEcrituresReference("SIMU_REP", true, false, false);
        SupprimerEcrituresReference("SIMU_EXT", true, false, false);
      };
      attente.Executer();
    }
    // The balance is rebuilt whether or not simulation entries were found. The supplied service is
    // preferred, with TMajBalance when there is none.
    if (const TServicesCompta services = ServicesComptaEnCours(); services.CreerBalance)
      services.CreerBalance();
    else
      TMajBalance().CreerBalance();
    TGenerationES::EffacerPeriodesModele();
  }
  compta.MAJParametres();
  if (Etat.OngletBanqueVisible) compta.ChargerModeReglBqDossier();

  TKELTable* comptes = compta.TableCOMPTE();
  // The order of the conditions matters: the null test precedes the reading of the table, and the
  // question comes last so that it is asked only when an analysis is really possible.
  if (DossierOuvert() && EntierParam(P, "PAR_LONG_CPT") != Etat.SavLgComptes && comptes &&
      !KELBdd::EstTableVide(*comptes) && OuiParam(MessageLongueur)) {
    // The dossier code and the open applications are noted before the close, since the reopening
    // below needs both.
    const std::string dossier = CodeDossierEnCours();
    const TAppli applis = AppliEnCours();
    if (Services.FermerFicheAncree) Services.FermerFicheAncree();
    // P is not read after this point; RouvrirTables opens the window's table again once the
    // dossier is back.
    FermerDossierGeneral(applis, true);
    if (Services.Patienter)
      Services.Patienter();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    // The dossier comes back whatever the analysis did: the parameters typed are already stored.
    try {
      // A failure of the analysis is logged and shown but not passed on, so control reaches the
      // reopening below.
      LancerApplication(dossier, {"/LGCPT"});
    } catch (const Exception& e) {
      KELLog::Ecrire("TFormParamDossier", "Analyse : " + e.Message());
      KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    }
    OuvrirDossierGeneral(dossier, applis, true, true, true, true, true);
    if (Services.RouvrirTables) Services.RouvrirTables();
  }
  return true;
}

}  // namespace kel
