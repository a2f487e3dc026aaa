// The transfer of assets in progress (see ImmoEnCours.h).
#include "assets/yearend/ImmoEnCours.h"

#include <cmath>
#include <memory>

#include "accounting/Lettrage.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Turns chosen open lines of the 23x accounts into one asset record and a proposed accounting
// entry. ChargerLignesEnCours reads the lines, the caller sets Select on some of them, and
// TransfererImmoEnCours stores the asset, letters the lines if asked and fills the generator. The
// transfer does not call ValidationEnCoursPossible or ControlerDateEnCours itself, so the caller
// has to run them first. LettrerLigne writes the lettering both when it is set and when it is
// taken back. The returned LignesLettrees is what AnnulerLettrageEnCours needs, so it has to be
// kept until the entry is settled.
void LettrerLigne(int32_t LeCode, const std::string& Lettrage) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "UPDATE LIGNE_ECRITURE SET LE_LET = :LET, LE_LETP1 = :P1 WHERE LE_CODE = :CODE", false);
  q->ParamByName("LET").SetAsString(Lettrage);
  q->ParamByName("P1").SetAsBoolean(false);
  q->ParamByName("CODE").SetAsInteger(LeCode);
  q->ExecSQL();
}

}  // namespace

std::vector<TLigneEnCours> ChargerLignesEnCours() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_LIB, "
      "LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, LIGNE_ECRITURE.LE_JOUR, ECRITURE.ECR_ANNEE, "
      "ECRITURE.ECR_MOIS FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE "
      "WHERE LIGNE_ECRITURE.CPT_CODE >= :DEBUT AND LIGNE_ECRITURE.CPT_CODE < :FIN AND (LIGNE_ECRITURE.LE_LET IS "
      "NULL OR LIGNE_ECRITURE.LE_LET = :VIDE) ORDER BY LIGNE_ECRITURE.LE_CODE",
      false);
  // Codes are compared as text, so the half-open range works as a prefix test: "231000" falls
  // inside it, "24" is the first code left out.
  q->ParamByName("DEBUT").SetAsString("23");
  q->ParamByName("FIN").SetAsString("24");
  q->ParamByName("VIDE").SetAsString("");
  q->Open();
  std::vector<TLigneEnCours> lignes;
  for (; !q->Eof(); q->Next()) {
    TLigneEnCours l;
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Lib = q->FieldByName("LE_LIB").AsString();
    l.Debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    l.Credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    TDateTime d = 0;
    // The year and month come from the entry and the day from its line. A combination that forms
    // no date leaves the line in the list with date 0.
    if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                       q->FieldByName("LE_JOUR").AsInteger(), d))
      d = 0;
    l.Date = d;
    l.Valeur = l.Debit - l.Credit;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

bool ValidationEnCoursPossible(const TImmoEnCours& Immo) {
  return !Trim(Immo.ImNum).empty() && Immo.Date > 0 && !Trim(Immo.Compte).empty() && Immo.Quantite > Currency() &&
         Immo.Valeur > Currency();
}

bool ControlerDateEnCours(TDateTime Date) {
  // The time of day is dropped so that a moment late on the last permitted day still compares
  // equal to that day.
  const TDateTime date = std::floor(Date);
  if (date > FinExerciceNPlus(1)) {
    AfficherMessage("Vous ne pouvez transférer une immobilisation sur un exercice au dela de N+1 !", mtError, mbOKSeul);
    return false;
  }
  if (date < DebutExercice()) {
    AfficherMessage("Vous ne pouvez transférer une immobilisation sur un exercice antérieur à N !", mtError, mbOKSeul);
    return false;
  }
  return true;
}

TTransfertEnCours TransfererImmoEnCours(const TImmoEnCours& Immo, const std::vector<TLigneEnCours>& Lignes,
                                        const TQuestion& Question, TGenererEcritureAssistant& Generateur) {
  TTransfertEnCours r;
  std::unique_ptr<TKELQuery> existe =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  existe->ParamByName("NUM").SetAsString(Immo.ImNum);
  existe->Open();
  // The number is checked before the first write, so a refusal returns ImmoCreee false with both
  // the register and the generator untouched.
  if (!existe->Eof()) {
    Avertissement("Code déjà existant !");
    return r;
  }
  const TDateTime date = std::floor(Immo.Date);
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!t.Active()) t.Open();
  KELBdd::AjouterEnreg(t);
  t.FieldByName("IM_NUM").SetAsString(Immo.ImNum);
  t.FieldByName("IM_STRUCT").SetAsString(Immo.ImNum);
  t.FieldByName("IM_NPCI").SetAsString(Immo.Compte);
  t.FieldByName("IM_LIB").SetAsString(Immo.Designation);
  t.FieldByName("IM_DATE").SetAsDateTime(date);
  t.FieldByName("IM_QTE").SetAsFloat(Immo.Quantite.EnDouble());
  t.FieldByName("IM_VAL").SetAsCurrency(Immo.Valeur);
  t.FieldByName("IM_MONNAIE").SetAsString("E");
  // The register tree singles out only origins 3 and 7 (NatureDe in MenuImmoOri.cpp), so an asset
  // stored with 8 is classed there by its account.
  t.FieldByName("IM_INTIT_ORIG_INT").SetAsInteger(8);
  t.FieldByName("IM_NEG").SetAsBoolean(Immo.Valeur < Currency());
  t.FieldByName("IM_TVA").SetAsCurrency(Currency());
  t.FieldByName("IM_FOUR").SetAsString("");
  t.FieldByName("IM_ECO_DATE").SetAsDateTime(date);
  t.FieldByName("IM_FIS_DATE").SetAsDateTime(date);
  t.FieldByName("IM_ECO_BASE").SetAsCurrency(Immo.Valeur);
  t.FieldByName("IM_FIS_BASE").SetAsCurrency(Immo.Valeur);
  KELBdd::ValiderOuAnnulerEnreg(t);
  r.ImmoCreee = true;

  // The pointers refer into Lignes, which must stay unchanged until the function returns.
  std::vector<const TLigneEnCours*> choisies;
  Currency total;
  for (const TLigneEnCours& l : Lignes)
    if (l.Select) {
      choisies.push_back(&l);
      total += l.Valeur;
    }
  // With no line chosen the asset is still kept: the user is not asked about lettering and the
  // generator receives nothing.
  if (choisies.empty()) return r;
  const bool Lettrer = Question(
      "Souhaitez-vous lettrer les écritures sélectionnées afin qu'elles n'apparaissent plus dans les "
      "immobilisations-en-cours ?");

  int an = 0, mois = 0, jour = 0;
  DecodeDate(date, an, mois, jour);
  Generateur.SousTitre = "Immobilisations en cours";
  Generateur.InitEcriture(an, mois, 'E', JournalRevision(), false, "");
  const std::string& libelle = Immo.Designation;
  // Brings one run of lines back to zero on its account. Debits of 1000 against credits of 200
  // give a credit of 800; the reverse gives a debit of 800.
  auto equilibrer = [&](const std::string& Compte, Currency SD, Currency SC, const std::string& L) {
    const Currency debit = SD > SC ? Currency() : SC - SD;
    const Currency credit = SD > SC ? SD - SC : Currency();
    Generateur.AjouterLigne(jour, "", "", libelle, debit, credit, Compte, L, false, "", 0, "", false, "", 0, -1);
  };
  // Without lettering the code is empty, so the same balancing call serves both answers.
  auto lettrage = [&](const std::string& Compte) { return Lettrer ? TLettrage(Compte).IncDernierLettrage() : std::string(); };

  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  std::string compte = choisies.front()->Compte;
  std::string code = lettrage(compte);
  Currency sd, sc;
  for (const TLigneEnCours* l : choisies) {
    // Only neighbouring lines are grouped, since the list follows line codes and not accounts:
    // 231, 231, 238, 231 makes three runs and three balancing lines. The finished run must be
    // written before its account, sums and code are replaced.
    if (l->Compte != compte) {
      equilibrer(compte, sd, sc, code);
      compte = l->Compte;
      sd = sc = Currency();
      code = lettrage(compte);
    }
    if (Lettrer) {
      LettrerLigne(l->LeCode, code);
      r.LignesLettrees.push_back(l->LeCode);
    }
    sd += l->Debit;
    sc += l->Credit;
  }
  // The loop writes a run only when the account changes, so the last one is written here.
  equilibrer(compte, sd, sc, code);
  bloc.Terminer();
  // The amount comes from the lines and not from Immo.Valeur, which keeps the entry balanced: runs
  // giving a credit of 800 and a debit of 50 leave a total of 750 to debit here.
  Generateur.AjouterLigne(jour, "", "", libelle, total, Currency(), Immo.Compte, "", false, "", 0, "", false, "", 0, -1);
  return r;
}

// Works only from the recorded line codes, so a transfer made without lettering returns before a
// block is opened.
void AnnulerLettrageEnCours(const TTransfertEnCours& Transfert) {
  if (Transfert.LignesLettrees.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (int32_t c : Transfert.LignesLettrees) LettrerLigne(c, "");
  bloc.Terminer();
}

}  // namespace kel
