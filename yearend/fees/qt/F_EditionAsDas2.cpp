/*
 * Lays out and fills the two recaps of the fees return, one from the list of beneficiaries and one
 * from the saved lines read in the database. Each form builds its bands in its constructor with
 * expressions that are evaluated only at printing, so Charger and the period dates come after
 * construction and before the preview. While printing, OnNeedData moves the row index FRangee and
 * the cells read the row it points at; BeforePrint puts it back to the start. The two Imprimer
 * functions show a form modally, while TIQRAsDas2 fills the same forms and hands over their report
 * without a window.
 */
#include "yearend/fees/qt/F_EditionAsDas2.h"

#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/ui/DateHeureEdition.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

namespace {

constexpr double Largeur = 190;

std::string Mt(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

// The page header of both recaps: dossier, title, period and currency; the column titles below.
void Entete(TQuickRep& R, const std::string& Titre, const TDateTime* Debut, const TDateTime* Fin,
            const std::vector<std::pair<const char*, double>>& Colonnes, double HautColonnes) {
  auto& entete = R.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  // The column titles stand at HautColonnes and the band keeps 6 more for them: 25 gives a height
  // of 31.
  entete.Height = HautColonnes + 6;
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [Titre] { return Titre; }, 0, 6, Largeur, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  // The dates come by address because the constructors call this before the caller has set
  // DatePerDeb and DatePerFin. Copied here, they would print as the zero dates they start with;
  // through the pointers they are read when the band prints.
  qr::Expression(entete, "QRLabelPeriode",
                 [Debut, Fin] { return "Pour la période du " + DateToStr(*Debut) + " au " + DateToStr(*Fin); }, 0, 13, Largeur, taCentre);
  qr::Expression(entete, "QRLabelMonnaieDos",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 18, Largeur,
                 taCentre);
  for (size_t c = 0; c < Colonnes.size(); ++c)
    qr::Libelle(entete, Format("QRLabelColonne%d", static_cast<int>(c)).c_str(), Colonnes[c].first, Colonnes[c].second, HautColonnes, 45,
                taGauche, 8, fsGras);
}

void Pied(TQuickRep& R) {
  auto& pied = R.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // The time and the date go through DateHeureEdition, so they follow the dossier's print-date
  // setting instead of always showing.
  qr::Expression(pied, "QRLabelHeure", [] { return DateHeureEdition("\"- \"hh:nn"); }, 100, 2, 20);
  qr::Expression(pied, "QRLabelDate", [] { return DateHeureEdition("dd/mm/yyyy"); }, 120, 2, 25);
  AjouterNumeroPage(pied, Largeur).Top = 2;
}

// The condition for one beneficiary, to be added to a query that names DAS2_DETAIL "D". A blank
// origin must match both an empty and a null column: code 2 without origin gives D.TIER_CODE = 2
// and either form of blank, which leaves out a firm-wide card of the same code.
std::string Filtre(int32_t Code, const std::string& Com) {
  const std::string c = Trim(Com);
  return Format("D.TIER_CODE = %d AND ", Code) +
         (c.empty() ? std::string("(D.TIER_COM = \"\" OR D.TIER_COM IS NULL)") : "D.TIER_COM = " + KELValSQLJet::Instance().Texte(c));
}

// A missing or null field reads as an empty text and the rest is trimmed, so a null origin and an
// empty one compare equal in Charger.
std::string Texte(TKELQuery& Q, const char* C) {
  TField* f = Q.FindField(C);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
Currency Montant(TKELQuery& Q, const char* C) {
  TField* f = Q.FindField(C);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

}  // namespace

std::string LibelleAvantageDas2(const std::string& Code) {
  const std::string g = "Avantage en nature";
  if (Code == "A") return g + " - Autres";
  if (Code == "L") return g + " - Logement";
  if (Code == "N") return g + " - Nourriture";
  if (Code == "V") return g + " - Voiture";
  if (Code == "T") return g + " - Outils NTIC";
  if (Code == "Z") return g + " - Aucun";
  // Also reached when the column is null, since Texte then gives an empty code.
  return g;
}

std::string LibelleIndemniteDas2(const std::string& Code) {
  const std::string g = "Indemnités et remboursement";
  if (Code == "F") return g + " - Allocations";
  if (Code == "P") return g + " - P.C directe empl";
  if (Code == "R") return g + " - Remboursement";
  if (Code == "Z") return g + " - Aucun";
  return g;
}

std::string LibelleRetenueDas2(const std::string& Code) {
  const std::string g = "Retenue à la source";
  if (Code == "D") return g + " - Dispense";
  if (Code == "R") return g + " - Taux réduit";
  if (Code == "Z") return g + " - Aucun";
  return g;
}

TFormEditionAsDas2Recap::TFormEditionAsDas2Recap(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsDas2Recap");
  setWindowTitle(QString::fromUtf8("DAS2 (Récapitulation des honaraires...)"));
  FctCode = "RDA2";
  EnteteAuto = false;
  FRapport.Name = "QuickRepRecapDas2";
  FRapport.ReportTitle = "Récapitulation DAS2";
  // Called for each row, the first included: the index starts at -1 and is moved before the test,
  // so the first call gives row 0. The total grows as rows are supplied, and is therefore complete
  // only after the last one.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRangee;
    Encore = FRangee < static_cast<int>(FListe.size());
    if (Encore) FTotalMt += FListe[static_cast<size_t>(FRangee)].Montant;
  };
  // A report can be run several times, for instance previewed and then exported. Without this
  // reset a second run would start past the last row and keep the previous total.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FRangee = -1;
    FTotalMt = Currency();
  };
  Entete(FRapport, "Récapitulation des honoraires (DAS2)", &DatePerDeb, &DatePerFin,
         {{"Compte", 0}, {"Nom / raison sociale ", 30}, {"Profession", 100}, {"Montant", 165}}, 25);
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  const auto cellule = [this](int C) {
    return [this, C]() -> std::string {
      // Before the first row and after the last the index is outside the list, and the cell prints
      // empty.
      if (FRangee < 0 || FRangee >= static_cast<int>(FListe.size())) return std::string();
      const TBeneficiaireDas2& b = FListe[static_cast<size_t>(FRangee)];
      return C == 0 ? b.Compte : C == 1 ? b.RaisonSociale : C == 2 ? b.Profession : Mt(b.Montant);
    };
  };
  qr::Expression(detail, "QRDBTextCompte", cellule(0), 0, 0.5, 29);
  qr::Expression(detail, "QRDBTextNom", cellule(1), 30, 0.5, 69);
  qr::Expression(detail, "QRDBTextProfession", cellule(2), 100, 0.5, 60);
  qr::Expression(detail, "QRDBTextMontant", cellule(3), 160, 0.5, 30, taDroite);
  auto& total = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  total.Height = 7;
  qr::Libelle(total, "QRLabelTotal", "Total ", 100, 1, 40, taGauche, 8, fsGras);
  // Read when the summary band prints, after the rows have been added up: 3 000,40, 730,00 and
  // 480,00 give 4 210,40.
  qr::Expression(total, "QRExprTotal", [this] { return Mt(FTotalMt); }, 160, 1, 30, taDroite, fsGras);
  Pied(FRapport);
  DefinirQuickRep(FRapport);
}

TFormEditionAsDas2Recap::~TFormEditionAsDas2Recap() = default;

// Keeps its own copy of the list, so the caller's may go before the printing. False on an empty
// list, for which the callers here open no preview.
bool TFormEditionAsDas2Recap::Charger(const std::vector<TBeneficiaireDas2>& Liste) {
  FListe = Liste;
  return !FListe.empty();
}

TFormEditionAsDas2RecapDetail::TFormEditionAsDas2RecapDetail(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsDas2RecapDetail");
  setWindowTitle(QString::fromUtf8("DAS2 (Récapitulation des honaraires détails)"));
  FctCode = "RDA2";
  EnteteAuto = false;
  FRapport.Name = "QuickRepRecapDetailDas2";
  FRapport.ReportTitle = "Récapitulation des honoraires par nature (DAS2)";
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRangee;
    Encore = FRangee < static_cast<int>(FLignes.size());
  };
  // Both indexes go back together: a footer must not find the last line of a previous run.
  FRapport.BeforePrint = [this](TQuickRep&) { FRangee = FImprimee = -1; };
  Entete(FRapport, "Récapitulation des honoraires par nature (DAS2)", &DatePerDeb, &DatePerFin,
         {{"Compte", 0}, {"Raison sociale", 30}, {"Profession", 100}, {"Total", 165}}, 25);
  // One group per beneficiary (code and origin), its lines' titles under its header.
  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupTiers");
  groupe.Height = 11;
  // Every beneficiary after the first on a page of its own.
  groupe.ForceNewPage = true;
  // A change of this key closes a group and opens the next. The origin is part of it, so "1|" and
  // "1|C" are two beneficiaries. It works only on lines sorted by code and origin, as Charger's
  // query returns them.
  groupe.Expression = [this] {
    const TLigneRecapDas2* l = Courante();
    return l ? Format("%d|%s", l->TierCode, l->TierCom.c_str()) : std::string();
  };
  const auto entete = [this](int C) {
    return [this, C]() -> std::string {
      const TBeneficiaireDas2* b = BeneficiaireCourant();
      if (b == nullptr) return std::string();
      // The total is the amount of the beneficiary in the list given to Charger, not a sum of the
      // lines printed under it.
      return C == 0 ? b->Compte : C == 1 ? b->RaisonSociale : C == 2 ? b->Profession : Mt(b->Montant);
    };
  };
  qr::Expression(groupe, "QRDBTextCompte", entete(0), 0, 0.5, 29, taGauche, fsGras);
  qr::Expression(groupe, "QRDBTextNom", entete(1), 30, 0.5, 69, taGauche, fsGras);
  qr::Expression(groupe, "QRDBTextProfession", entete(2), 100, 0.5, 60, taGauche, fsGras);
  qr::Expression(groupe, "QRDBTextTotal", entete(3), 160, 0.5, 30, taDroite, fsGras);
  int c = 0;
  for (const auto& [t, g] : std::vector<std::pair<const char*, double>>{{"Date", 5}, {"Libellé", 30}, {"Montant", 120}, {"Nature", 145}})
    qr::Libelle(groupe, Format("QRLabelLigne%d", c++).c_str(), t, g, 6, 40, taGauche, 8, fsGras);
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Notes the line just printed for the group's footer. With one line for each of two
  // beneficiaries, the first footer prints when FRangee is already 1 while FImprimee is still 0;
  // after the last line FRangee is past the end and Courante gives null.
  detail.AfterPrint = [this](TQRCustomBand&, bool) { FImprimee = FRangee; };
  const auto ligne = [this](int C) {
    return [this, C]() -> std::string {
      const TLigneRecapDas2* l = Courante();
      if (l == nullptr) return std::string();
      return C == 0 ? DateToStr(l->Date) : C == 1 ? l->Lib : C == 2 ? Mt(l->Mt) : LibelleNatureDas2(l->Nature);
    };
  };
  qr::Expression(detail, "QRDBTextDate", ligne(0), 5, 0.5, 24);
  qr::Expression(detail, "QRDBTextLib", ligne(1), 30, 0.5, 80);
  qr::Expression(detail, "QRDBTextMt", ligne(2), 110, 0.5, 30, taDroite);
  qr::Expression(detail, "QRDBTextNature", ligne(3), 145, 0.5, 45);
  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedTiers");
  groupe.FooterBand = &pied;
  pied.Height = 22;
  // Adds one label and its amount to the footer, on row Rang: row 3 stands at 1 + 5 * 3 = 16,
  // within the band's height of 22. The two functions are copied into the expressions because
  // these run at printing, long after the constructor has returned.
  const auto zone = [this, &pied](int Rang, const char* Nom, std::function<std::string(const TLigneRecapDas2&)> Libelle,
                                  std::function<Currency(const TLigneRecapDas2&)> Valeur) {
    qr::Expression(pied, (std::string("QRLabel") + Nom).c_str(), [this, Libelle] {
      const TLigneRecapDas2* l = Imprimee();
      return l ? Libelle(*l) : std::string();
    }, 30, 1 + 5 * Rang, 90);
    qr::Expression(pied, (std::string("QRExpr") + Nom).c_str(), [this, Valeur] {
      const TLigneRecapDas2* l = Imprimee();
      return l ? Mt(Valeur(*l)) : std::string();
    }, 110, 1 + 5 * Rang, 30, taDroite);
  };
  zone(0, "Avantage", [](const TLigneRecapDas2& L) { return LibelleAvantageDas2(L.AnNat); }, [](const TLigneRecapDas2& L) { return L.AnMt; });
  zone(1, "Indemnite", [](const TLigneRecapDas2& L) { return LibelleIndemniteDas2(L.IndNat); }, [](const TLigneRecapDas2& L) { return L.IndMt; });
  zone(2, "TVA", [](const TLigneRecapDas2&) { return std::string("TVA nette sur droits d'auteur"); }, [](const TLigneRecapDas2& L) { return L.TvaMt; });
  zone(3, "Retenue", [](const TLigneRecapDas2& L) { return LibelleRetenueDas2(L.RetNat); }, [](const TLigneRecapDas2& L) { return L.RetMt; });
  Pied(FRapport);
  DefinirQuickRep(FRapport);
}

TFormEditionAsDas2RecapDetail::~TFormEditionAsDas2RecapDetail() = default;

// Null before the first line and once the lines are used up; the expressions that call it then
// print an empty text.
const TLigneRecapDas2* TFormEditionAsDas2RecapDetail::Courante() const {
  return FRangee >= 0 && FRangee < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(FRangee)] : nullptr;
}

const TLigneRecapDas2* TFormEditionAsDas2RecapDetail::Imprimee() const {
  return FImprimee >= 0 && FImprimee < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(FImprimee)] : nullptr;
}

// Looks for the beneficiary by code and origin together. Null when the list does not hold it: its
// lines still print, under a header with empty cells.
const TBeneficiaireDas2* TFormEditionAsDas2RecapDetail::BeneficiaireCourant() const {
  const TLigneRecapDas2* l = Courante();
  if (l == nullptr) return nullptr;
  for (const TBeneficiaireDas2& b : FListe)
    if (b.TierCode == l->TierCode && b.TierCom == l->TierCom) return &b;
  return nullptr;
}

bool TFormEditionAsDas2RecapDetail::Charger(const std::vector<TBeneficiaireDas2>& Liste, int32_t TiersCode, const std::string& TiersCom) {
  FListe = Liste;
  FLignes.clear();
  // The join is on the code alone, so a code with both a dossier card and a firm-wide card returns
  // each line twice, once with each header. The loop keeps the pair of equal origins; SQL equality
  // would lose the lines whose origin is null.
  std::string sql =
      "SELECT D.TIER_CODE, D.TIER_COM AS D_COM, D.DAS2_D_DATE, D.DAS2_D_LIB, D.DAS2_D_MT, D.DAS2_D_NAT, B.TIER_COM AS B_COM, B.DAS2_AN_NAT, "
      "B.DAS2_AN_MT, B.DAS2_IND_NAT, B.DAS2_IND_MT, B.DAS2_RET_NAT, B.DAS2_RET_MT, B.DAS2_TVA_MT FROM DAS2_DETAIL D INNER JOIN DAS2 B ON "
      "B.TIER_CODE = D.TIER_CODE WHERE D.DAS2_D_NAT <> \" \" AND D.DAS2_D_DATE IS NOT NULL";
  // Code 0 stands for every beneficiary, and the origin is then ignored.
  if (TiersCode != 0) sql += " AND " + Filtre(TiersCode, TiersCom);
  // The group breaks rely on this order: a beneficiary whose lines were not together would get
  // several headers and pages.
  sql += " ORDER BY D.TIER_CODE, D.TIER_COM, D.DAS2_D_DATE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql);
  for (q->First(); !q->Eof(); q->Next()) {
    // Joined on code and origin: a dossier card's line never takes the firm-wide card's header.
    if (Texte(*q, "D_COM") != Texte(*q, "B_COM")) continue;
    TField* d = q->FindField("DAS2_D_DATE");
    // A date column can hold day zero (30/12/1899) instead of null, and such a line counts as
    // undated. The time is cut off first, so 0.5 is skipped as well.
    if (d == nullptr || d->IsNull() || std::trunc(d->AsDateTime()) == 0) continue;
    // Read without trimming, unlike the other texts: a single blank is how the entry form stores a
    // line with no nature.
    const std::string nature = q->FieldByName("DAS2_D_NAT").IsNull() ? std::string() : q->FieldByName("DAS2_D_NAT").AsString();
    if (nature.empty() || nature == " ") continue;
    TLigneRecapDas2 l;
    l.TierCode = q->FieldByName("TIER_CODE").AsInteger();
    l.TierCom = Texte(*q, "D_COM");
    l.Date = std::trunc(d->AsDateTime());
    l.Lib = Texte(*q, "DAS2_D_LIB");
    l.Nature = nature;
    l.Mt = Montant(*q, "DAS2_D_MT");
    // The header's values are repeated on each line of the beneficiary, so the footer can take
    // them from whichever line was printed last.
    l.AnNat = Texte(*q, "DAS2_AN_NAT");
    l.IndNat = Texte(*q, "DAS2_IND_NAT");
    l.RetNat = Texte(*q, "DAS2_RET_NAT");
    l.AnMt = Montant(*q, "DAS2_AN_MT");
    l.IndMt = Montant(*q, "DAS2_IND_MT");
    l.RetMt = Montant(*q, "DAS2_RET_MT");
    l.TvaMt = Montant(*q, "DAS2_TVA_MT");
    FLignes.push_back(std::move(l));
  }
  return !FLignes.empty();
}

void ImprimerRecapDas2(const TDas2& Das2, const std::vector<TBeneficiaireDas2>& Liste) {
  TFormEditionAsDas2Recap f;
  f.DatePerDeb = Das2.Perdeb();
  f.DatePerFin = Das2.Perfin();
  // The form is a local variable: the preview has to be modal, since form and report are destroyed
  // on return.
  if (f.Charger(Liste)) f.PrevisualiserModal();
}

bool ImprimerRecapDetailDas2(const TDas2& Das2, const std::vector<TBeneficiaireDas2>& Liste, int32_t TiersCode, const std::string& TiersCom) {
  TFormEditionAsDas2RecapDetail f;
  f.DatePerDeb = Das2.Perdeb();
  f.DatePerFin = Das2.Perfin();
  // Leaves before any window opens, so that the caller can tell the user there is nothing to
  // print.
  if (!f.Charger(Liste, TiersCode, TiersCom)) return false;
  f.PrevisualiserModal();
  return true;
}

TIQRAsDas2::TIQRAsDas2(bool Detail, std::string Lib, bool IntegrerListe) : TIntegrationPages(std::move(Lib), IntegrerListe), FDetail(Detail) {}
TIQRAsDas2::~TIQRAsDas2() = default;

// Opens a return of its own, as no assistant window is there to lend one, and builds the one form
// that FDetail asks for. FLignes takes the result of Charger here; it is not the vector of lines
// of the same name in the recap by nature.
void TIQRAsDas2::Preparer() {
  FDas2 = std::make_unique<TDas2>();
  FDas2->Ouvrir();
  const std::vector<TBeneficiaireDas2> liste = FDas2->Beneficiaires();
  if (FDetail) {
    FRecapDetail = std::make_unique<TFormEditionAsDas2RecapDetail>();
    FRecapDetail->DatePerDeb = FDas2->Perdeb();
    FRecapDetail->DatePerFin = FDas2->Perfin();
    FLignes = FRecapDetail->Charger(liste);
  } else {
    FRecap = std::make_unique<TFormEditionAsDas2Recap>();
    FRecap->DatePerDeb = FDas2->Perdeb();
    FRecap->DatePerFin = FDas2->Perfin();
    FLignes = FRecap->Charger(liste);
  }
}

// Null before Preparer and after Liberer. At most one of the two forms exists, since FDetail is
// set once in the constructor.
TQuickRep* TIQRAsDas2::RapportPrepare() const {
  if (FRecapDetail) return &FRecapDetail->Rapport();
  return FRecap ? &FRecap->Rapport() : nullptr;
}

// The base class lets go first, while the report that RapportPrepare gave out still exists; the
// forms that own the reports follow.
void TIQRAsDas2::Liberer() {
  TIntegrationPages::Liberer();
  FRecap.reset();
  FRecapDetail.reset();
  FDas2.reset();
}

// The names are the keys by which another window creates these editions, and must stay equal to
// what ClassName returns for each value of FDetail.
void EnregistrerEditionsDas2() {
  EnregistrerClasseIntegrationQR("TIQRAsDas2", [] { return std::make_unique<TIQRAsDas2>(); });
  EnregistrerClasseIntegrationQR("TIQRAsDas2Detail", [] { return std::make_unique<TIQRAsDas2>(true); });
}

}  // namespace kel
