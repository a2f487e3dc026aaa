// The VAT control by account (see ControleTVA.h).
#include "vat/controls/ControleTVA.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/controls/OutilsControleTVA.h"
#include "vat/common/GenererTVATheorique.h"

namespace kel {

namespace {

using controletva::DateSql;
using controletva::Lit;
using controletva::Mt;
using controletva::Txt;

TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Expects a COUNT query whose column is aliased NB_ERREUR; a result without any row is taken as no
// error.
bool Compter(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Requete);
  q->First();
  return !q->Eof() && q->FieldByName("NB_ERREUR").AsInteger() > 0;
}

// Gives a condition that is true for every row when nothing is left out, so callers can join it
// with AND without handling an empty filter.
std::string Inventaire(bool Eviter) { return Eviter ? "(EXCLURE = FALSE)" : "(1 = 1)"; }

}  // namespace

// Rebuilds both views from the temporary tables: the posted VAT is read first and indexed, then
// the rows in error are read, completed with journal, date and account label, and kept or dropped
// by their difference. Nothing from an earlier filter survives, so references taken from Erreurs()
// or TVAComptabilisee() must not be held across a call.
void TControleTVAErreurs::RemplirTableErreurs(const std::string& TVACode, const std::string& ColDed, bool EviterEcrInv,
                                              bool AfficherEcrCharge) {
  const std::string code = TVACode.empty() ? "(1 = 1)" : "(TVA_CODE = " + Lit(TVACode) + ")";
  const std::string cote = ColDed.empty() ? "(COL_DED <> \"*\")" : "(COL_DED = " + Lit(ColDed) + ")";
  const std::string charges = AfficherEcrCharge ? "(1 = 1)" : "(CPT_CODE NOT LIKE \"6*\")";
  FFiltreTVA = code + " AND " + cote;
  // Inventory entries and charge accounts are filtered on the pre-tax rows only; FFiltreTVA has
  // neither condition, so the posted VAT of an entry stays complete whatever these two options
  // say.
  FFiltreHT = code + " AND " + cote + " AND " + Inventaire(EviterEcrInv) + " AND " + charges;
  FTVA.clear();
  std::map<std::tuple<std::string, int32_t, std::string>, Currency> tva;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Temp(), Format("SELECT TVA_CODE, ECR_CODE, COL_DED, SUM(MT) AS SOMME_MT FROM TMP_TVA WHERE %s GROUP BY TVA_CODE, "
                       "ECR_CODE, COL_DED", FFiltreTVA));
    for (q->First(); !q->Eof(); q->Next()) {
      TTVAComptabiliseeEcriture t{Txt(*q->Fields()[0]), Txt(*q->Fields()[2]), q->Fields()[1]->AsInteger(), Mt(*q->Fields()[3])};
      // A plain assignment is enough, because the GROUP BY returns one row for each code, entry
      // and side.
      tva[{t.TVACode, t.EcrCode, t.ColDed}] = t.SommeMt;
      FTVA.push_back(t);
    }
  }
  FErreurs.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Temp(), Format("SELECT TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, SUM(MT) AS MT_HT, SUM(TVA_THEORIQUE) AS MT_TVA, ERREUR "
                       "FROM TMP_HT WHERE %s AND (ERREUR <> \"N\") GROUP BY TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, ERREUR "
                       "ORDER BY TVA_CODE, CPT_CODE, ECR_CODE, COL_DED", FFiltreHT));
    for (q->First(); !q->Eof(); q->Next()) {
      TErreurControleTVA e;
      e.TVACode = Txt(*q->Fields()[0]);
      e.CptCode = Txt(*q->Fields()[1]);
      e.EcrCode = q->Fields()[2]->AsInteger();
      e.ColDed = Txt(*q->Fields()[3]);
      e.MtHT = Mt(*q->Fields()[4]);
      e.MtTVA = Mt(*q->Fields()[5]);
      e.Erreur = Txt(*q->Fields()[6]);
      FErreurs.push_back(e);
    }
  }
  // Journal and date of each entry, 200 entries a statement.
  std::map<int32_t, std::pair<std::string, std::string>> ecritures;
  // With 450 rows the statements cover rows 0 to 199, 200 to 399 and 400 to 449. With no row the
  // loop is not entered, so an empty IN list is never sent. An entry listed twice is harmless, as
  // the map is keyed by entry.
  for (size_t debut = 0; debut < FErreurs.size(); debut += 200) {
    std::string codes;
    for (size_t i = debut; i < FErreurs.size() && i < debut + 200; ++i)
      codes += (i > debut ? "," : "") + std::to_string(FErreurs[i].EcrCode);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_CODE FROM ECRITURE INNER JOIN "
                       "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LE_ORDRE = 0 AND "
                       "ECRITURE.ECR_CODE IN (" + codes + ")");
    for (q->First(); !q->Eof(); q->Next())
      ecritures[q->Fields()[0]->AsInteger()] = {
          Txt(*q->Fields()[4]),
          DateToStr(EncodeDate(q->Fields()[1]->AsInteger(), q->Fields()[2]->AsInteger(), q->Fields()[3]->AsInteger()))};
  }
  std::vector<TErreurControleTVA> gardees;
  // The label is looked up once per row; an unknown account or a null label leaves CptLib empty,
  // and an entry not found leaves journal and date empty. The row itself is kept in both cases.
  for (TErreurControleTVA& e : FErreurs) {
    const TEnregistrementLu lu =
        KELBdd::LireEnregistrement("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + Lit(e.CptCode));
    if (lu.Trouve && !lu.Valeurs.empty() && !lu.Valeurs[0].EstNull()) e.CptLib = KELVariant::ConvertirEnChaine(lu.Valeurs[0]);
    if (auto i = ecritures.find(e.EcrCode); i != ecritures.end()) std::tie(e.JnlCode, e.DateEcr) = i->second;
    const auto t = tva.find({e.TVACode, e.EcrCode, e.ColDed});
    // An entry that posts no VAT for this code and side counts as zero, so its whole theoretical
    // VAT becomes the difference: 20.00 theoretical against nothing posted gives -20.00.
    e.MtSTVA = t == tva.end() ? Currency() : t->second;
    e.Difference = e.MtSTVA - e.MtTVA;
    // Posted 20.00 against theoretical 20.00 gives zero and the row goes. A row marked "code
    // absent" stays even at zero, since its error is the missing code and not the amount.
    if (e.Difference == Currency() && e.TVACode != "code absent") continue;
    gardees.push_back(e);
  }
  FErreurs = std::move(gardees);
}

// Counts straight from TMP_HT, like the two methods below, so the answer does not depend on the
// filter last given to RemplirTableErreurs, nor on the zero differences it drops.
bool TControleTVAErreurs::ErreursControle(bool EviterEcrInv) const {
  return Compter("SELECT COUNT(*) AS NB_ERREUR FROM TMP_HT WHERE " + Inventaire(EviterEcrInv) + " AND (ERREUR <> \"N\")");
}

// In LIKE the star is a wildcard, so "6*" takes every account starting with 6, while COL_DED <>
// "*" compares with the star character itself.
bool TControleTVAErreurs::ErreursEcrCharge(bool EviterEcrInv, bool EviterIntraCom) const {
  return Compter("SELECT COUNT(*) AS NB_ERREUR FROM TMP_HT WHERE " + Inventaire(EviterEcrInv) +
                 " AND (ERREUR <> \"N\") AND (CPT_CODE LIKE \"6*\")" + (EviterIntraCom ? " AND (COL_DED <> \"*\")" : ""));
}

bool TControleTVAErreurs::ErreursEcrProduit(bool EviterEcrInv) const {
  return Compter("SELECT COUNT(*) AS NB_ERREUR FROM TMP_HT WHERE " + Inventaire(EviterEcrInv) +
                 " AND (ERREUR <> \"N\") AND (CPT_CODE LIKE \"7*\")");
}

void DaterLignesRapprochement() {
  // A row without date is left empty, or holds the zero day in the files of older versions.
  const std::string SansDate = "((RT_DATE_REVISION IS NULL) OR (RT_DATE_REVISION = " + DateSql(0) + "))";
  // The kind of each row is stored in another database than the dates, so it is loaded into a map
  // here instead of being joined.
  std::map<int32_t, std::string> natures;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT RT_CODE, RT_DEB_FIN FROM RAPPROCHEMENT_TVA");
    for (q->First(); !q->Eof(); q->Next()) natures[q->Fields()[0]->AsInteger()] = Txt(*q->Fields()[1]);
  }
  // The codes are collected before anything is changed, so the updates and deletes below do not
  // run under an open query on the same table.
  std::vector<int32_t> sansDate;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE " + SansDate + " ORDER BY RT_CODE");
    for (q->First(); !q->Eof(); q->Next()) sansDate.push_back(q->Fields()[0]->AsInteger());
  }
  for (int32_t code : sansDate) {
    const auto n = natures.find(code);
    // A row whose code has no known kind is left without date, and so is one whose target date
    // comes out as zero.
    if (n == natures.end()) continue;
    TDateTime cible = 0;
    if (n->second == "D") cible = FinExerciceNMoins(1);
    else cible = DateRevision() != 0 ? DateRevision() : FinExercice();
    if (cible == 0) continue;
    const std::string sans = Format("(RT_CODE = %d) AND %s", code, SansDate);
    // Dating a row when its code already has one at the target date would give two rows for the
    // same code and date, so the dateless one is deleted instead. Both statements act on all
    // dateless rows of the code; if the code is listed twice, the second pass has nothing left to
    // change.
    if (KELBdd::LireEnregistrement("DB_D_REVISION", Format("SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE (RT_CODE = %d) AND "
                                                           "(RT_DATE_REVISION = %s)", code, DateSql(cible)))
            .Trouve)
      KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA WHERE " + sans);
    else
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE RAPPROCHEMENT_TVA SET RT_DATE_REVISION = " + DateSql(cible) + " WHERE " + sans);
  }
}

namespace {

const char* const CleFenetreControle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormControleTva\\";

bool LireCoche(const std::string& Section, bool Defaut) {
  TRegistre r;
  r.SetChemin(CleFenetreControle + Section);
  r.Charger();
  return r.Champ("EtatCoche", Defaut).AsBoolean();
}

void EcrireCoche(const std::string& Section, bool Valeur) {
  TRegistre r;
  r.SetChemin(CleFenetreControle + Section);
  r.Charger();
  r.Champ("EtatCoche", Valeur).SetAsBoolean(Valeur);
  r.Enregistrer();
}

}  // namespace

namespace {
// The static is inside the function, so it is built at first use and can be set during start-up
// whatever the initialisation order of the other globals.
std::shared_ptr<IFenetresControleTVA>& FenetresInstallees() {
  static std::shared_ptr<IFenetresControleTVA> fenetres;
  return fenetres;
}
}  // namespace

void DefinirFenetresControleTVA(std::shared_ptr<IFenetresControleTVA> Fenetres) { FenetresInstallees() = std::move(Fenetres); }
// Null until windows are installed. The pointer does not own the object, so it should not be kept
// across a later DefinirFenetresControleTVA, which may release it.
IFenetresControleTVA* FenetresControleTVA() { return FenetresInstallees().get(); }

bool AfficherControleEnFin() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TP_MASQUER_CONTROLE_CPT FROM PARAM_TVA");
  q->First();
  // The setting says to hide the window, hence the negation; a dossier without a settings row gets
  // the window.
  return q->Eof() || !q->Fields()[0]->AsBoolean();
}

// Fenetres is kept by reference and must outlive this object.
TControleTVA::TControleTVA(IFenetresControleTVA& Fenetres) : FFenetres(Fenetres) {
  DaterLignesRapprochement();
  FTheorique = std::make_unique<TGenererTVATheorique>();
}

// Defined here, where TGenererTVATheorique is a complete type: the header only declares it, and
// the unique_ptr needs the full type to delete it.
TControleTVA::~TControleTVA() = default;

bool TControleTVA::ControlerTVA(bool ForcerAffControle, bool AfficherRac6SansTVA) {
  // All options are set again before Executer because the same analysis object serves each run,
  // including the one started after mrRetry.
  TGenererTVATheorique& t = *FTheorique;
  t.SetComptesTVA(true);
  t.SetControlerEcart(true);
  t.SetDateLimite(DateRevision());
  t.SetForcerRac6SansTVA(AfficherRac6SansTVA);
  t.Executer();
  const std::vector<std::string> erreurs = t.ObtenirListeErreursTVA();
  const int resultat = erreurs.empty() ? mrOk : FFenetres.AfficherErreursParametres(erreurs);
  if (resultat == mrRetry) {
    // The settings changed: the analysis is run again for the caller's windows, but this run's answer stands.
    ControlerTVA(false, false);
    return false;
  }
  if (resultat != mrOk) return false;
  // The display choice is tested first, so the count is not queried when the window is not wanted.
  // Passing false includes the inventory entries in that count.
  if ((ForcerAffControle || AfficherControleEnFin()) && FErreurs.ErreursControle(false))
    FFenetres.AfficherComptesEnErreur(*this);
  return true;
}

void TControleTVA::ControlerEcriture(int32_t EcrCode) { FTheorique->ControlerEcriture(EcrCode); }

bool TControleTVA::AfficherComptesTVA() { return LireCoche("CheckBoxComptesTVAClick", false); }
void TControleTVA::SetAfficherComptesTVA(bool Valeur) { EcrireCoche("CheckBoxComptesTVAClick", Valeur); }
bool TControleTVA::AfficherEcrInv() { return LireCoche("CheckBoxEcrInvClick", true); }
void TControleTVA::SetAfficherEcrInv(bool Valeur) { EcrireCoche("CheckBoxEcrInvClick", Valeur); }

bool TControleTVA::GererDifferences(int IndexOnglet, TLibelleErreurs& Libelle) {
  // The view is refilled before the tab is looked at, so even a call that returns false replaces
  // its content. The counts below read TMP_HT themselves and are not limited to the
  // intra-community rows loaded here.
  FErreurs.RemplirTableErreurs("", "*", false, true);
  if (IndexOnglet == 0) {
    Libelle.EnErreur = FErreurs.ErreursEcrProduit(AfficherEcrInv());
    Libelle.Texte = Libelle.EnErreur ? "Ecritures de produits en erreur" : "Aucune écriture de produits en erreur";
    return true;
  }
  if (IndexOnglet == 1) {
    Libelle.EnErreur = FErreurs.ErreursEcrCharge(AfficherEcrInv(), false);
    Libelle.Texte = Libelle.EnErreur ? "Ecritures de charges en erreur" : "Aucune écriture de charges en erreur";
    return true;
  }
  return false;
}

}  // namespace kel
