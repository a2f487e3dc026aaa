// The corporate-tax computation print (see E_EditionISCalcul_IS.h).
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"

#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"

namespace kel {

namespace {

std::string EurosCalcul(Currency M) {
  return KELFormater::Nombre(M == MontantNonRenseigne ? Currency() : Currency::DepuisEntier(KELFormater::Arrondi(M)), ktcMonnetaireSansCts);
}
Currency MontantCalcul(const char* Colonne) {
  const Currency m = LireMontantIS(Colonne);
  return m == MontantNonRenseigne ? Currency() : m;
}
Currency EntierCalcul(Currency M) { return Currency::DepuisEntier(KELFormater::Arrondi(M)); }
// Column N of a computed grouping; EGestion "Regroupement \"%s\" non trouvé !" without it.
Currency RegroupementCalcul(const std::string& Table, const std::string& Code) {
  const std::string message = Format("Regroupement \"%s\" non trouvé !", Code);
  if (!KELBdd::ExisteTable("DB_TEMP", Table)) throw EGestion(message);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT N FROM " + Table + " WHERE REG_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  if (q->Eof()) throw EGestion(message);
  return q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
}
Currency Positif(Currency M) { return M > Currency() ? M : Currency(); }

template <typename T>
T& PlacerCalcul(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, TAlignementTexte Alignement,
                bool Gras = false) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  l.Font.Taille = 9;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

}  // namespace

std::string LibelleTauxNormalEditionIS(TBaremeCalculIS B, int32_t Ligne) {
  if (Ligne == 3) {
    if (B != TBaremeCalculIS::tbc2016 && B != TBaremeCalculIS::tbc2017 && B != TBaremeCalculIS::tbc2018 && B != TBaremeCalculIS::tbc2019)
      return std::string();
    return B == TBaremeCalculIS::tbc2019 ? "Taux normal 31" : "Taux normal 33.33";
  }
  if (B == TBaremeCalculIS::tbc2016) return std::string();
  if (B == TBaremeCalculIS::tbc2021) return "Taux normal 26.5";
  if (B == TBaremeCalculIS::tbcAPartir2022) return "Taux normal 25";
  return "Taux normal 28";
}

std::string TauxEditionIS(double Taux, bool TauxSuperieur) {
  const double entier = std::trunc(Taux);
  if (TauxSuperieur && static_cast<int64_t>(std::trunc((Taux - entier) * 100 + 1e-6)) == 33)
    return Format("%d 1/3", static_cast<int>(entier));
  return FloatToStr(Taux);
}

TFormEditionISCalcul_IS::TFormEditionISCalcul_IS(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionISCalcul_IS");
  setWindowTitle(QString::fromUtf8("Edition du calcul IS"));
  FctCode = "RGIS";
  ConstruireRapport();
  DefinirQuickRep(QuickRepCalculIS);
}

TFormEditionISCalcul_IS::~TFormEditionISCalcul_IS() = default;

TEditionCalculIS TFormEditionISCalcul_IS::Calculer() {
  TEditionCalculIS e;
  // The fiscal result and the turnover from the groupings of the exercise up to the revision date.
  const char* table = FTypeEditionCalculIS == TEtatCalculIS::ecis2058A   ? "TMP_ED_IS_2058A"
                      : FTypeEditionCalculIS == TEtatCalculIS::eics2033B ? "TMP_ED_IS_2033B"
                                                                          : "TMP_ED_IS_MERE";
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), table);
  std::string resultat = "BIC_2058RG_RESFIS", ca = "BIC_2058RG_HV";
  if (FTypeEditionCalculIS == TEtatCalculIS::ecis2058A)
    resultat = EstFilialeIntegree() && FUtilisation2058ABis ? "C58AB_RF" : "RESULTAT_FISCAL", ca = "CA";
  else if (FTypeEditionCalculIS == TEtatCalculIS::eics2033B)
    resultat = EstFilialeIntegree() && FUtilisation2058ABis ? "C58AB_RF" : "RS_RESULTAT_FISCAL", ca = "CA";
  {
    TGenerationES g;
    g.FNomTable = table;
    g.IgnorerExtraComptable1Niveau = FTypeEditionCalculIS != TEtatCalculIS::eicsMere;
    g.FListeRegroup.push_back(resultat);
    g.FListeRegroup.push_back(ca);
    TPeriodes p{};
    p[0] = {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()};
    g.SetPeriodes(p);
    int32_t millesime = 0;
    g.FMillesime = TryStrToInt(MillesimeCerfaIS(), millesime) ? millesime : 2026;
    g.Executer();
  }
  const Currency xnxo = FTypeEditionCalculIS == TEtatCalculIS::ecis2058A ? LireValeurExtraComptable("BIC_2058A_RF_XNXO", 0, -1)
                                                                          : MontantNonRenseigne;
  if (xnxo != MontantNonRenseigne)
    e.Resultat = xnxo;
  else
    e.Resultat = Positif(RegroupementCalcul(table, resultat));
  // The turnover: "CA" is computed for every 2058-A print, even when the stored result gives the result.
  e.ChiffreAffaires = RegroupementCalcul(table, ca);

  const TBaremeCalculIS bareme = BaremeCalculISDossier();
  const auto ligne = [](const std::string& Libelle, Currency Base, double Taux, bool Superieur) {
    TLigneEditionCalculIS l;
    l.Libelle = Libelle;
    l.Imprimee = !Libelle.empty();
    l.Base = EntierCalcul(Base);
    l.Taux = TauxEditionIS(Taux, Superieur);
    l.Montant = (Base == Currency() || Taux == 0) ? Currency() : MontantLigneIS(Base, Taux);
    return l;
  };
  Currency pv = FBasePlusValues;
  if (!FMtBaseRenseignes) {
    pv = MontantCalcul("CALC_BASE_SPE");
    if (pv == Currency() && RegimeFiscalDossier() != "RN") pv = MontantCalcul("CALC_BASE_LONG_TERM_SAISIE");
  }
  e.Lignes[0] = ligne("Autre impôt à taux particulier", FMtBaseRenseignes ? FBaseAutreImpot : MontantCalcul("CALC_BASE1"),
                      LireTauxIS("CALC_TAUX1"), false);
  e.Lignes[1] = ligne("Taux réduit", FTypeEditionCalculIS == TEtatCalculIS::eicsMere ? MontantCalcul("CALC_BASE2_GROUPE") : MontantCalcul("CALC_BASE2"),
                      LireTauxIS("CALC_TAUX2"), false);
  e.Lignes[2] = ligne(LibelleTauxNormalEditionIS(bareme, 3), MontantCalcul("CALC_BASE3"), LireTauxIS("CALC_TAUX3"), true);
  e.Lignes[3] = ligne(LibelleTauxNormalEditionIS(bareme, 4), MontantCalcul("CALC_BASE4"), LireTauxIS("CALC_TAUX4"), false);
  e.Lignes[4] = ligne("Plus-values à long terme", pv, LireTauxIS("CALC_TAUX_SPE"), false);
  for (const TLigneEditionCalculIS& l : e.Lignes) e.Total += EntierCalcul(l.Montant);
  e.Abattement = MontantCalcul("CALC_ABAT");
  e.ImpotApresAbattement = e.Abattement >= e.Total ? Currency() : e.Total - e.Abattement;
  const double taux = LireTauxIS("CALC_TAUX");
  e.TauxContribution = FloatToStr(taux);
  e.Contribution = e.ImpotApresAbattement == Currency() || taux == 0 ? Currency() : MontantLigneIS(e.ImpotApresAbattement, taux);
  return e;
}

bool TFormEditionISCalcul_IS::LancerEditionISCalcul_IS(TDestinationImpression TypeLancement) {
  const bool lignes = KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT") > 0;
  if (TypeLancement == diNeant) {
    if (lignes) FEdition = Calculer();
    return lignes;
  }
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  FEdition = Calculer();
  PrevisualiserModal();
  return true;
}

void TFormEditionISCalcul_IS::ConstruireRapport() {
  TQuickRep& r = QuickRepCalculIS;
  r.Name = "QuickRepCalculIS";
  r.PrintIfEmpty = false;
  r.ReportTitle = "Edition du calcul de l'IS";
  auto fait = std::make_shared<bool>(false);
  r.BeforePrint = [this, fait](TQuickRep&) {
    *fait = false;
    FPeriode->Caption = LibellePeriodeTraitement();
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    FLibelleResultat->Caption = FTypeEditionCalculIS == TEtatCalculIS::eicsMere ? "Résultat fiscal du groupe" : "Résultat fiscal";
  };
  // One record: the computation row.
  r.OnNeedData = [fait](TQuickRep&, bool& Encore) {
    Encore = !*fait;
    *fait = true;
  };
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 24;
  PlacerCalcul<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption = "Edition du calcul de l'IS";
  FPeriode = &PlacerCalcul<TQRLabel>(entete, "QRLabelPeriode", 0, 9, 190, taCentre);
  FDossier = &PlacerCalcul<TQRLabel>(entete, "QRLabelDossier", 0, 16, 120, taGauche);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 110;
  FLibelleResultat = &PlacerCalcul<TQRLabel>(detail, "QRLabelResultat", 0, 2, 80, taGauche, true);
  PlacerCalcul<TQRExpr>(detail, "QRExprResultat", 150, 2, 40, taDroite, true).Expression = [this] { return EurosCalcul(FEdition.Resultat); };
  PlacerCalcul<TQRLabel>(detail, "QRLabelBase", 80, 10, 30, taDroite, true).Caption = "Base";
  PlacerCalcul<TQRLabel>(detail, "QRLabelTaux", 115, 10, 25, taDroite, true).Caption = "Taux";
  PlacerCalcul<TQRLabel>(detail, "QRLabelMontant", 150, 10, 40, taDroite, true).Caption = "Montant";
  for (int i = 0; i < 5; ++i) {
    const double haut = 17 + i * 7;
    const std::string n = std::to_string(i + 1);
    auto& libelle = PlacerCalcul<TQRExpr>(detail, "QRExprLibelle" + n, 0, haut, 78, taGauche);
    libelle.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? FEdition.Lignes[i].Libelle : std::string(); };
    PlacerCalcul<TQRExpr>(detail, "QRExprBase" + n, 80, haut, 30, taDroite).Expression = [this, i] {
      return FEdition.Lignes[i].Imprimee ? EurosCalcul(FEdition.Lignes[i].Base) : std::string();
    };
    PlacerCalcul<TQRExpr>(detail, "QRExprTaux" + n, 115, haut, 25, taDroite).Expression = [this, i] {
      return FEdition.Lignes[i].Imprimee ? FEdition.Lignes[i].Taux : std::string();
    };
    PlacerCalcul<TQRExpr>(detail, "QRExprMontant" + n, 150, haut, 40, taDroite).Expression = [this, i] {
      return FEdition.Lignes[i].Imprimee ? EurosCalcul(FEdition.Lignes[i].Montant) : std::string();
    };
  }
  PlacerCalcul<TQRLabel>(detail, "QRLabelTotal", 0, 53, 78, taGauche, true).Caption = "Total";
  PlacerCalcul<TQRExpr>(detail, "QRExprTotal", 150, 53, 40, taDroite, true).Expression = [this] { return EurosCalcul(FEdition.Total); };
  PlacerCalcul<TQRLabel>(detail, "QRLabelContribution", 0, 63, 78, taGauche, true).Caption = "Contribution";
  const struct {
    const char *Nom, *Libelle;
  } contribution[] = {{"CA", "Chiffre d'affaires"}, {"Assiette", "Assiette"}, {"Abattement", "Abattement"}, {"Impot", "Impôt société"}};
  for (int i = 0; i < 4; ++i)
    PlacerCalcul<TQRLabel>(detail, std::string("QRLabel") + contribution[i].Nom, 0, 70 + i * 7, 78, taGauche).Caption =
        contribution[i].Libelle;
  PlacerCalcul<TQRExpr>(detail, "QRExprCA", 80, 70, 30, taDroite).Expression = [this] { return EurosCalcul(FEdition.ChiffreAffaires); };
  PlacerCalcul<TQRExpr>(detail, "QRExprAssiette", 80, 77, 30, taDroite).Expression = [this] { return EurosCalcul(FEdition.Total); };
  PlacerCalcul<TQRExpr>(detail, "QRExprAbattement", 80, 84, 30, taDroite).Expression = [this] {
    return KELFormater::Nombre(FEdition.Abattement, ktcMonnetaire);
  };
  PlacerCalcul<TQRExpr>(detail, "QRExprImpotApres", 80, 91, 30, taDroite).Expression = [this] {
    return EurosCalcul(FEdition.ImpotApresAbattement);
  };
  PlacerCalcul<TQRExpr>(detail, "QRExprTauxContribution", 115, 91, 25, taDroite).Expression = [this] { return FEdition.TauxContribution; };
  PlacerCalcul<TQRExpr>(detail, "QRExprContribution", 150, 91, 40, taDroite, true).Expression = [this] {
    return EurosCalcul(FEdition.Contribution);
  };

  auto& basPage = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandBasPage");
  basPage.Height = 8;
  FCabinet = &PlacerCalcul<TQRLabel>(basPage, "QRLabelCabinet", 0, 2, 70, taGauche);
  auto& date = basPage.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = 80, date.Top = 2, date.Width = 25, date.Height = 5;
  auto& heure = basPage.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = "- ";
  heure.Left = 106, heure.Top = 2, heure.Width = 22, heure.Height = 5;
  auto& page = basPage.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber;
  page.Text = "Page - ";
  page.Left = 160, page.Top = 2, page.Width = 30, page.Height = 5;
}

TIQRISCalcul_IS::TIQRISCalcul_IS(TEtatCalculIS Type, std::string Lib, bool IntegrerListe)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FType(Type) {}

TIQRISCalcul_IS::~TIQRISCalcul_IS() = default;

std::string TIQRISCalcul_IS::ClassName() const {
  switch (FType) {
    case TEtatCalculIS::ecis2058A: return "TIQRISCalcul_IS_2058A";
    case TEtatCalculIS::eics2033B: return "TIQRISCalcul_IS_2033B";
    case TEtatCalculIS::eicsMere: break;
  }
  return "TIQRISCalcul_IS_MERE";
}

void TIQRISCalcul_IS::Preparer() {
  FFiche = std::make_unique<TFormEditionISCalcul_IS>();
  FFiche->FMtBaseRenseignes = false;
  FFiche->FTypeEditionCalculIS = FType;
  FFiche->FUtilisation2058ABis = FType != TEtatCalculIS::eicsMere;
  FLignes = FFiche->LancerEditionISCalcul_IS(diNeant);
}

void TIQRISCalcul_IS::Executer() {
  FPages.clear();
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(FFiche->Rapport());
}

void TIQRISCalcul_IS::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiche.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRISCalcul_IS::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsCalculIS() {
  for (TEtatCalculIS t : {TEtatCalculIS::ecis2058A, TEtatCalculIS::eics2033B, TEtatCalculIS::eicsMere})
    EnregistrerClasseIntegrationQR(TIQRISCalcul_IS(t).ClassName(), [t] { return std::make_unique<TIQRISCalcul_IS>(t); });
}

}  // namespace kel
