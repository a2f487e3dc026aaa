// The reduced-activity relief print (see F_CET_EditionDegrevAct.h).
#include "yearend/cet/qt/F_CET_EditionDegrevAct.h"

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/cet/EcrituresDegrevActCET.h"

namespace kel {

namespace {

constexpr double LargeurDegrevAct = 190;
std::string MontantEDA(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string MontantEDA4(Currency C) { return KELFormater::Nombre(C, ktc4Decimales); }

}  // namespace

TFormCET_EditionDegrevAct::TFormCET_EditionDegrevAct(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormCET_EditionDegrevAct");
  setWindowTitle(QString::fromUtf8("Edition du dégrévement de CFE pour réduction d'activité"));
  EnteteAuto = false;
  FRapport.Name = "QuickRepCETDegrevAct";
  FRapport.PrintIfEmpty = true;
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRangee;
    Encore = FRangee < static_cast<int>(FRangees.size());
  };
  FRapport.BeforePrint = [this](TQuickRep& R) {
    FRangee = -1;
    R.ReportTitle = "Edition du dégrèvement de CFE pour réduction d'activité";
  };
  const auto rangee = [this]() -> const TRangee* {
    return FRangee >= 0 && FRangee < static_cast<int>(FRangees.size()) ? &FRangees[static_cast<size_t>(FRangee)] : nullptr;
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 22;
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [] { return std::string("Edition du dégrèvement de CFE pour réduction d'activité"); },
                                  0, 6, LargeurDegrevAct, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 14, LargeurDegrevAct, taCentre);
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  qr::Expression(bande, "QRLabelLibelle", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr && !r->Titre ? r->Libelle : std::string();
  }, 0, 0.5, 90);
  qr::Expression(bande, "QRLabelTitreBloc", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr && r->Titre ? r->Libelle : std::string();
  }, 0, 0.5, 190, taGauche, fsGras);
  for (int k = 0; k < 3; ++k)
    qr::Expression(bande, ("QRLabelValeur" + std::to_string(k)).c_str(), [rangee, k] {
      const TRangee* r = rangee();
      return r != nullptr ? r->Valeurs[static_cast<size_t>(k)] : std::string();
    }, 92 + 33 * k, 0.5, 31, taDroite);
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 90);
  qr::Expression(pied, "QRLabelDateImpression", [] { return FormatDateTime("dd/mm/yyyy \"- \"hh:nn", Now()); }, 90, 2, 50);
  AjouterNumeroPage(pied, LargeurDegrevAct).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormCET_EditionDegrevAct::~TFormCET_EditionDegrevAct() = default;

bool TFormCET_EditionDegrevAct::Preparer() {
  FRangees.clear();
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_REDUC_ACT") == 0) return false;
  // The row as stored: the accounts are not given their defaults here.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_REDUC_ACT");
  q->First();
  const auto texte = [&](const char* C) { return Trim(q->FieldByName(C).AsString()); };
  const auto entier = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0 : q->FieldByName(C).AsInteger(); };
  const std::string debit[] = {texte("CRA_CPT_DEB_N_1"), texte("CRA_CPT_DEB_N")};
  const std::string credit[] = {texte("CRA_CPT_CRE_N_1"), texte("CRA_CPT_CRE_N")};
  const int32_t mois[] = {entier("CRA_PRORATA_N_1"), entier("CRA_PRORATA_N")};
  q.reset();
  const TEcranDegrevAct e = CalculerEcranDegrevAct(mois[0], mois[1], true);
  const TDispositionDegrevAct& d = e.Disposition;
  MillesimeN_1 = d.MillesimeN_1;
  MillesimeN = d.MillesimeN;
  AffichageProratiserN_1 = d.AffichageProratiserN_1;
  const int32_t fin = StrToInt(e.AnneeN);
  const auto ligne = [this](const std::string& L, std::array<std::string, 3> V = {}, bool Titre = false) {
    FRangees.push_back({L, std::move(V), Titre});
  };
  ligne("Année d'imposition", {std::to_string(fin - 1), std::to_string(fin), std::to_string(fin + 1)});
  ligne("Année de référence", {std::to_string(fin - 3), std::to_string(fin - 2), std::to_string(fin - 1)});
  ligne("Base d'imposition à la CFE", {d.MillesimeN_1 ? MontantEDA(e.Bases.BaseN_1) : std::string(), MontantEDA(e.Bases.BaseN),
                                       d.ColonneN1 ? MontantEDA(e.Bases.BaseN1) : std::string()});
  const bool montrer[] = {d.MillesimeN_1, d.MillesimeN};
  for (size_t k = 0; k < 2; ++k) {
    if (!montrer[k]) continue;
    const TCalculDegrevAct& c = k == 0 ? e.N_1 : e.N;
    const std::string a = k == 0 ? e.AnneeN_1 : e.AnneeN, b = k == 0 ? e.AnneeN : e.AnneeN1;
    ligne("Variations");
    ligne("Variation entre " + a + " et " + b, {MontantEDA(c.Variation)});
    ligne(c.Resultat);
    ligne("Avis de CFE");
    ligne("Avis CFE " + a + " ou estimation", {MontantEDA(k == 0 ? e.Bases.AvisN_1 : e.Bases.AvisN)});
    if (!c.Formule.empty()) ligne(c.Formule);
  }
  for (size_t k = 0; k < 2; ++k) {
    if (!montrer[k]) continue;
    const TCalculDegrevAct& c = k == 0 ? e.N_1 : e.N;
    ligne(k == 0 ? d.LibelleBoxN_1 : d.LibelleBoxN, {}, true);
    ligne("Montant", {MontantEDA(c.Montant)});
    if (k == 1 || d.AffichageProratiserN_1) ligne("Proratisé sur " + std::to_string(mois[k]) + " / 12 mois");
    ligne("Part exercice", {MontantEDA4(c.PartExercice)});
    if (!debit[k].empty()) ligne("Cpt. à imputer débit", {debit[k]});
    if (!credit[k].empty()) ligne("Cpt. à imputer crédit", {credit[k]});
  }
  return true;
}

bool TFormCET_EditionDegrevAct::LancerEdition(TDestinationImpression TypeLancement) {
  const bool ligne = KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_REDUC_ACT") > 0;
  if (TypeLancement == diNeant || TypeLancement == diImprimante) return ligne;
  if (!ligne) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  Preparer();
  Previsualiser();
  return true;
}

TIQRCETDegrevAct::TIQRCETDegrevAct(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRCETDegrevAct::~TIQRCETDegrevAct() = default;

void TIQRCETDegrevAct::Preparer() {
  FEdition = std::make_unique<TFormCET_EditionDegrevAct>();
  FLignes = FEdition->LancerEdition(diNeant) && FEdition->Preparer();
}

void TIQRCETDegrevAct::Executer() {
  FPages.clear();
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRCETDegrevAct::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRCETDegrevAct::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

}  // namespace kel
