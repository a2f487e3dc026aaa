// The farming deductions' extra-accounting values and detail file (see ExtraComptableDPIDPA.h).
#include "yearend/deductions/assistant/ExtraComptableDPIDPA.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "booklet/FichierDetail.h"
#include "booklet/MontantLigneDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {

namespace {

// Prepares the extra-accounting values of the farming deductions and keeps the add-back detail
// file in step with them. Between DebutTransaction and FinTransaction, values go to the base
// generator at once while the lists here record what to compare, leave out or delete;
// FinTransaction then decides whether to generate. The detail functions replace their own lines in
// the file, total all its amounts and hand that total to the same generator object. The tax regime
// picks both the file and the code that receives its total.
bool EstAnnee(const std::string& s) {
  return s.size() == 4 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Keeps the list free of duplicates, so a code zeroed twice appears once in the SQL of
// FinTransaction.
void Ajouter(std::vector<std::string>& Liste, const std::string& Code) {
  if (std::find(Liste.begin(), Liste.end(), Code) == Liste.end()) Liste.push_back(Code);
}
void Retirer(std::vector<std::string>& Liste, const std::string& Code) {
  Liste.erase(std::remove(Liste.begin(), Liste.end(), Code), Liste.end());
}

// The search resumes after the inserted text, so a replacement containing De cannot loop. De must
// not be empty.
std::string Remplacer(std::string s, const std::string& De, const std::string& Par) {
  for (size_t p = s.find(De); p != std::string::npos; p = s.find(De, p + Par.size())) s.replace(p, De.size(), Par);
  return s;
}

bool RegimeRN() { return RegimeFiscalDossier() == "RN"; }

}  // namespace

// ("DPI_MT%0:d_%1:d", 2, 3) gives "DPI_MT2_3"; with k = 0 it gives "DPI_MT_3", the underscore
// staying.
std::string CodeExtraComptableDPI(const std::string& Modele, int32_t k, int32_t a) {
  std::string s = Remplacer(Modele, "%0:d", k == 0 ? std::string() : std::to_string(k));
  return Remplacer(s, "%1:d", std::to_string(a));
}

TGenererEcritureAssistantTransactionel::TGenererEcritureAssistantTransactionel() {
  // Starts with " AND", so it can only follow an existing condition. EC_V0 is absent because it is
  // zeroed just before each use.
  for (int i = 1; i <= 10; ++i) FClause += Format(" AND ((EC_V%d IS NULL) OR (EC_V%d = 0))", i, i);
}

void TGenererEcritureAssistantTransactionel::DebutTransaction() {
  FTransaction = true;
  FGenere = false;
  FASupprimerSiZero.clear();
  FPasAjouter.clear();
  FValeurs.clear();
}

void TGenererEcritureAssistantTransactionel::MajExtraComptableLocal(const std::string& ECCode, int32_t Periode, Currency Valeur,
                                                                   const std::string& Libelle, bool Ajouter_) {
  if (!Ajouter_) {
    // Neither queued nor zeroed: a value already stored under this code stays as it is.
    if (FTransaction) Ajouter(FPasAjouter, ECCode);
    return;
  }
  // A year label such as "2019" is information in itself, so its row is written even with an
  // amount of 0.
  if (Valeur != Currency() || EstAnnee(Libelle)) {
    _AjouterExtraComptable(ECCode, Periode, Valeur, Libelle);
    if (FTransaction) {
      // The generator already has the value; this copy serves the comparison with the stored rows
      // in FinTransaction.
      FValeurs.push_back({ECCode, Libelle, Valeur});
      // A value arriving after a 0 for the same code cancels the planned deletion.
      Retirer(FASupprimerSiZero, ECCode);
    }
    return;
  }
  if (TableTmpCree)
    ExecuterTemp(Format("UPDATE %s SET EC_V0 = 0 WHERE EC_CODE = %s", NomTableTmp(), KELValSQLJet::Instance().Texte(ECCode)));
  // The stored table waits for FinTransaction, so that Cancel can still leave it untouched.
  if (FTransaction) {
    Ajouter(FASupprimerSiZero, ECCode);
    return;
  }
  const std::string code = KELValSQLJet::Instance().Texte(ECCode);
  // Zeroing comes first because the row may survive the deletion: with 50 in EC_V3 it stays, its
  // EC_V0 now 0.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE EXTRA_COMPTABLE SET EC_V0 = 0 WHERE EC_CODE = %s", code));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM EXTRA_COMPTABLE WHERE (EC_CODE = %s)%s", code, FClause));
}

bool TGenererEcritureAssistantTransactionel::FinTransaction(bool Previsu) {
  // What is stored now, by code (period 0 and label).
  std::map<std::string, std::pair<Currency, std::string>> stocke;
  {
    // Read before the deletions below, so the comparison sees the values as they were before this
    // transaction.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE");
    for (q->First(); !q->Eof(); q->Next())
      stocke.emplace(q->FieldByName("EC_CODE").AsString(),
                     std::make_pair(q->FieldByName("EC_V0").AsCurrency(), q->FieldByName("EC_LIB").AsString()));
  }
  bool dejaStocke = false, changement = false;
  for (const TValeurFile& v : FValeurs) {
    const auto s = stocke.find(v.Code);
    if (s != stocke.end()) {
      dejaStocke = true;
      // The DPI_AN codes carry their year in the label, so the label is compared; for other codes
      // the amount is.
      changement = v.Code.rfind("DPI_AN", 0) == 0 ? s->second.second != v.Libelle : s->second.first != v.Valeur;
    } else {
      // A code not stored yet counts as a change, unless it was also marked to be left out.
      changement = std::find(FPasAjouter.begin(), FPasAjouter.end(), v.Code) == FPasAjouter.end();
    }
    if (changement) break;
  }
  bool generer = false;
  // An empty queue leaves dejaStocke false and so generates without a question. Previsu also skips
  // the question.
  if (!dejaStocke || (changement && Previsu)) {
    generer = true;
  } else if (changement) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer les données extra-comptables ?",
                                          mtConfirmation, mbYesNoCancel);
    // Leaves before any deletion; the lists keep their content until the next DebutTransaction
    // clears them.
    if (r == mrCancel) {
      FTransaction = false;
      FGenere = false;
      return false;
    }
    generer = r == mrYes;
  }
  // Also runs when the user answers No, which declines the generation but not the removal of codes
  // fallen to 0. The test avoids an empty IN ().
  if (!FASupprimerSiZero.empty()) {
    std::string codes;
    for (const std::string& c : FASupprimerSiZero) codes += (codes.empty() ? "" : ",") + KELValSQLJet::Instance().Texte(c);
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE EXTRA_COMPTABLE SET EC_V0 = 0 WHERE EC_CODE IN (%s)", codes));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM EXTRA_COMPTABLE WHERE (EC_CODE IN (%s)) %s", codes, FClause));
  }
  // With Previsu and no change this is false although the preview is still shown.
  FGenere = generer;
  if (generer || Previsu) {
    AfficherMessageTermine = Previsu;
    if (Previsu)
      Previsualiser();
    else
      Generer(true);
  }
  FTransaction = false;
  FASupprimerSiZero.clear();
  FPasAjouter.clear();
  FValeurs.clear();
  return true;
}

std::string CheminDetailDPIDPA() {
  return RepDossierCompta() + "/" + (RegimeRN() ? "2151" : "2139B") + "_DET1-1_" + std::to_string(MillesimeEtats("2050-1")) + ".det";
}

std::string EnteteDetailDPIDPA() {
  if (ParametrageCommun().RepEtat.empty()) return std::string();
  // The model carries its year in the folder, not in its name: "2151_DET1-1.det" here, against a
  // year suffix in CheminDetailDPIDPA.
  const std::string chemin = KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(MillesimeEtats("2050-1")) +
                                                          "/" + (RegimeRN() ? "2151" : "2139B") + "_DET1-1.det");
  if (!KELFichier::Existe(chemin)) return std::string();
  const TFichierDetail m = LireFichierDetail(chemin);
  return m.Lignes.empty() ? std::string() : m.Lignes[0];
}

// Example: kept lines of 100 and 250, a replaced line of 80, new ones of 60 and 0 give a file with
// 100, 250 and 60, and return 410.
Currency EcrireDetailDPIDPA(const std::string& Chemin, const std::string& Entete, const std::vector<std::string>& Remplaces,
                            const std::vector<std::pair<std::string, Currency>>& Nouvelles) {
  const std::string chemin = KELFichier::TrouverSansCasse(Chemin);
  const bool existe = KELFichier::Existe(chemin);
  TFichierDetail f;
  Currency total;
  if (existe) {
    const TFichierDetail lu = LireFichierDetail(chemin);
    // The file is written back in the encoding it was read in.
    f.Encodage = lu.Encodage;
    // Every amount is read before anything is written: a bad one leaves the file as it was.
    for (size_t i = 0; i < lu.Lignes.size(); ++i) {
      const std::string& l = lu.Lignes[i];
      // The prefixes passed by the callers end with a dash, so "DEPN-" does not catch "DEPN1-" or
      // "DEPNE-" lines; each must be listed.
      if (std::any_of(Remplaces.begin(), Remplaces.end(), [&l](const std::string& p) { return l.rfind(p, 0) == 0; })) continue;
      f.Lignes.push_back(l);
      // The title and blank lines are kept but hold no amount to read.
      if (i == 0 || Trim(l).empty()) continue;
      total += MontantLigneDetail(l, i + 1, chemin);
    }
  } else if (!Entete.empty()) {
    f.Lignes.push_back(Entete);
  }
  for (const auto& [libelle, montant] : Nouvelles) {
    if (montant == Currency()) continue;
    // The label must bring its own closing ";", as the amount is appended directly.
    f.Lignes.push_back(libelle + CurrToStr(montant));
    total += montant;
  }
  // An existing file is rewritten under the name found on disk, whatever its case, so no second
  // file appears beside it.
  EcrireFichierDetail(existe ? chemin : Chemin, f);
  return total;
}

namespace {

// A total of 0 takes the zeroing path of MajExtraComptableLocal, which removes a former total.
void FileTotalDetail(TGenererEcritureAssistantTransactionel& Gen, Currency Total) {
  Gen.MajExtraComptableLocal(RegimeRN() ? "SWO" : "SFP", 0, Total, "Réintégration diverses", true);
}

}  // namespace

Currency MajDetailDPIStock(TGenererEcritureAssistantTransactionel& Gen, int32_t Annee, Currency Totale, Currency Partielle,
                           Currency Acquise) {
  std::vector<std::pair<std::string, Currency>> nouvelles;
  Currency montant;
  // When Acquise is not 0 no line is added and 0 is returned, but the old lines are still dropped
  // and the total redone.
  if (Acquise == Currency()) {
    // The partial amount wins: Totale 1000 with Partielle 300 writes a DPIP line of 300 and
    // returns 300.
    if (Partielle == Currency())
      nouvelles.emplace_back(Format("DPIT-Réintégration totale DPI Stocks %d;", Annee), montant = Totale);
    else
      nouvelles.emplace_back(Format("DPIP-Réintégration partielle DPI Stocks %d;", Annee), montant = Partielle);
  }
  // Both prefixes are dropped, so going from total to partial does not leave the two lines
  // together.
  const Currency total = EcrireDetailDPIDPA(CheminDetailDPIDPA(), EnteteDetailDPIDPA(), {"DPIP-", "DPIT-"}, nouvelles);
  FileTotalDetail(Gen, total);
  Gen.AfficherMessageTermine = false;
  Gen.Generer(true);
  return montant;
}

void MajDetailPartsSocialesDEP(TGenererEcritureAssistantTransactionel& Gen, Currency PartsSociales, const TSuiviDEP* DEP) {
  std::vector<std::pair<std::string, Currency>> nouvelles{{"DPIS-Réintégration DPI Parts sociales;", PartsSociales}};
  // Without these lines the old DEP ones still go, since their prefixes are passed below in every
  // case.
  if (DEP != nullptr && DEP->AnneeFin >= 2020) {
    nouvelles.emplace_back("DEPD-Réintégration 10 ans;", DEP->MontantDEPReint10Ans);
    if (!DEP->ReportNP1) nouvelles.emplace_back("DEPN-Réintégration utilisation exercice;", DEP->MontantDEPUtilEnCours);
    nouvelles.emplace_back("DEPN1-Réintégration utilisation N-1;", DEP->MontantDEPNm1);
    nouvelles.emplace_back("DEPNE-Réintégration niveau d'épargne;", DEP->MontantDEPEpargneAReint);
  }
  const Currency total = EcrireDetailDPIDPA(CheminDetailDPIDPA(), EnteteDetailDPIDPA(),
                                            {"DPIS-", "DEPD-", "DEPN-", "DEPN1-", "DEPNE-"}, nouvelles);
  // Unlike MajDetailDPIStock, nothing is generated here: the caller has to do it, through
  // FinTransaction when a transaction is open.
  FileTotalDetail(Gen, total);
}

Currency ReintegrationPartsSociales(int32_t Annee) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT SUM(DPSD_MONTANT) AS SommeDPIS FROM DPI_PARTS_SOC_DETAIL WHERE DPSD_ANNEE = %d", Annee));
  // SUM over no row returns one row holding NULL, hence the IsNull test beside Eof; both give 0.
  return q->Eof() || q->FieldByName("SommeDPIS").IsNull() ? Currency() : q->FieldByName("SommeDPIS").AsCurrency();
}

}  // namespace kel
