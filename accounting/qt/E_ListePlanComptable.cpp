// The chart-of-accounts print (see E_ListePlanComptable.h).
#include "accounting/qt/E_ListePlanComptable.h"

#include <tuple>

#include "accounting/Analytique.h"
#include "accounting/qt/PiedPageEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Millimetres from the print's pixel positions (96 a inch).
constexpr double Mm(double Pixels) { return Pixels * 25.4 / 96; }

}  // namespace

// Builds the layout once. The expressions are closures over this object, evaluated while printing
// on the query's current row, so AfficherFeuille can change the options' effect, the query and the
// captions without rebuilding the bands. LancerEdition then prints what AfficherFeuille loaded.
TFormEtatListePlanComptable::TFormEtatListePlanComptable(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEtatListePlanComptable");
  setWindowTitle("Liste du plan comptable");
  FctCode = "CLPC";
  FRapport.Name = "QuickRep";
  FRapport.ReportTitle = "Edition du plan comptable";
  FRapport.PrintIfEmpty = false;

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "EntetePage");
  entete.Height = 30;
  auto& titre = entete.Ajouter<TQRLabel>("QRLabelTitre");
  titre.Caption = "Plan comptable";
  titre.Left = 50, titre.Top = 2, titre.Width = 90, titre.Height = 7;
  titre.Font.Taille = 14;
  titre.Font.Style = fsGras;
  titre.Alignment = taCentre;
  // Kept as a pointer because the caption depends on the open dossier and is set at each
  // AfficherFeuille.
  FDossier = &entete.Ajouter<TQRLabel>("QRLabelNomDossier");
  FDossier->Left = 0, FDossier->Top = 10, FDossier->Width = 190, FDossier->Height = 5;
  auto& categorie = entete.Ajouter<TQRExpr>("QRExprCategorie");
  // Reads the category from the current row; the group below starts a new page at each change, so
  // a single title holds for the whole page.
  categorie.Expression = [this] { return TitreCategoriePlanComptable(Champ("CPT_CATEG")); };
  categorie.Left = 0, categorie.Top = 16, categorie.Width = 60, categorie.Height = 5;
  categorie.Font.Style = fsGras;
  // Positions are in millimetres, some given directly and some converted from pixels: Mm(94) is 94
  // * 25.4 / 96, about 24.87. The detail fields below repeat these positions, so a column must be
  // moved in both places.
  const std::vector<std::tuple<const char*, const char*, double, double>> colonnes = {
      {"QRLabelNumero", "Numéro compte", Mm(4), 22},   {"QRLabelIntitule", "Intitulé", Mm(94), Mm(204)},
      {"QRLabelRadical", "Rad. Ass.", Mm(300), 15},    {"QRLabelAct", "Act.", 95, 7},
      {"QRLabelLet", "Let.", 103, 7},                  {"QRLabelCen", "Cen.", Mm(423), 7},
      {"QRLabelRev", "Rev.", 119, 7},                  {"QRLabelQte", "Qté", 127, 7},
      {"QRLabelAna", "Ana", 134, 6},                   {"QRLabelCollectif", "Regroupement", Mm(520), 24},
      {"QRLabelCle", "Clé. Rép", Mm(614), 27}};
  for (const auto& [nom, texte, gauche, largeur] : colonnes) {
    auto& l = entete.Ajouter<TQRLabel>(nom);
    l.Caption = texte;
    l.Left = gauche, l.Top = 23, l.Width = largeur, l.Height = 5;
    l.Font.Style = fsGras;
    // These two titles are found by name because their text changes with the options and the
    // analytic setting; a renamed entry would leave the pointer unset for AfficherFeuille.
    if (std::string(nom) == "QRLabelCollectif") FTitreCollectif = &l;
    if (std::string(nom) == "QRLabelCle") FTitreCle = &l;
  }

  // The band has no height and serves only to break the page when the category changes. Rows of
  // one category must therefore follow each other, or the category would be spread over several
  // page runs.
  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "GroupeCategorie");
  groupe.Expression = [this] { return Champ("CPT_CATEG"); };
  groupe.ForceNewPage = true;
  groupe.Height = 0;

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "Detail");
  detail.Height = 5;
  // Adds one field to the detail band and returns it, so the caller can align it or keep its
  // address. It refers to the local band and is used only within this constructor.
  const auto texte = [&detail](const char* Nom, double Gauche, double Largeur, std::function<std::string()> Expression) -> TQRExpr& {
    auto& e = detail.Ajouter<TQRExpr>(Nom);
    e.Expression = std::move(Expression);
    e.Left = Gauche, e.Width = Largeur, e.Height = 5;
    return e;
  };
  // Returns a closure printing X when the column holds "O" and nothing otherwise. It keeps the
  // pointer and not a copy of the name, so it must be given string literals, which are still there
  // at print time.
  const auto marque = [this](const char* Colonne) {
    return [this, Colonne] { return Champ(Colonne) == "O" ? std::string("X") : std::string(); };
  };
  texte("QRExprCode", Mm(4), 22, [this] { return Champ("CPT_CODE"); });
  texte("QRExprLibelle", Mm(94), Mm(204), [this] {
    return LibellePlanComptable(Options.Language, Champ("CPT_LIB"), Champ("CPT_LIB1"), Champ("CPT_LIB2"));
  });
  texte("QRExprRadical", Mm(300), 15, [this] { return Champ("CPT_ASSIMILE"); });
  texte("QRExprAct", 96, 5, marque("CPT_ACT"));
  texte("QRExprLet", 104, 5, marque("CPT_LETTRABLE"));
  texte("QRExprCen", Mm(423), 7, [this] { return Champ("CPT_JNL_CENTR"); }).Alignment = taCentre;
  // Looks the account up in the set loaded once by AfficherFeuille, which spares a query for each
  // row.
  texte("QRExprRev", 120, 5, [this] { return FRevises.count(Champ("CPT_CODE")) != 0 ? std::string("X") : std::string(); });
  texte("QRExprQte", 128, 5, marque("CPT_QTE"));
  texte("QRExprAna", 135, 5, marque("CPT_ANA"));
  // The option is read again for each row, while the column title is set in AfficherFeuille;
  // changing the option between the two would put the wrong title over the values.
  FCollectif = &texte("QRExprCollectif", Mm(520), 24, [this] { return Champ(Options.AffCol ? "CPT_CPT_COL" : "CPT_REGROUP_EC"); });
  FSeparateurCle = &detail.Ajouter<TQRShape>("QRShapeCle");
  FSeparateurCle->Shape = TQRShapeType::qrsVertLine;
  FSeparateurCle->Left = Mm(610), FSeparateurCle->Width = 1, FSeparateurCle->Height = 5;
  FCle = &texte("QRExprCle", Mm(614), 27, [this] { return Champ("CR_CODE"); });
  // Loads the lines of the account about to print and rewinds the index before the sub-detail asks
  // for its first line. Without the reset, an account would resume where the previous one stopped.
  // With the option off the list is empty and no sub-line prints.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    FLignesHT = Options.CptHT ? LignesComptesHT(Champ("CPT_CODE"), Champ("CPT_COMPTE_REF")) : std::vector<TLigneCompteHT>{};
    FIndexHT = 0;
  };

  auto& ht = FRapport.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "SousDetailHT");
  ht.Height = 5;
  ht.PrintIfEmpty = false;
  // Called for each sub-line: copies the next one into FLigneHT, where the expressions below read
  // it, and moves on. With two lines the index goes from 0 to 2 and the third call ends the band.
  ht.OnNeedData = [this](TQRSubDetail&, bool& Encore) {
    Encore = FIndexHT < FLignesHT.size();
    if (Encore) FLigneHT = FLignesHT[FIndexHT++];
  };
  auto& titreHT = ht.Ajouter<TQRExpr>("QRExprTitreHT");
  titreHT.Expression = [this] { return FLigneHT.Titre ? std::string("Comptes HT") : std::string(); };
  titreHT.Left = Mm(4), titreHT.Width = 22, titreHT.Height = 5;
  titreHT.Font.Style = fsGras;
  auto& codeHT = ht.Ajouter<TQRExpr>("QRExprCodeHT");
  codeHT.Expression = [this] { return FLigneHT.Code; };
  codeHT.Left = Mm(94), codeHT.Width = 24, codeHT.Height = 5;
  auto& libHT = ht.Ajouter<TQRExpr>("QRExprLibelleHT");
  libHT.Expression = [this] { return FLigneHT.Libelle; };
  libHT.Left = Mm(94) + 26, libHT.Width = 60, libHT.Height = 5;

  FCabinet = &comptesqt::PiedPageComptes(FRapport, "- ", 116, 22, "Page - ");
  DefinirQuickRep(FRapport);
}

TFormEtatListePlanComptable::~TFormEtatListePlanComptable() = default;

// Gives an empty text when there is no query, when it is closed or when it is past its last row,
// so expressions evaluated outside a valid row print blank instead of reading a field.
std::string TFormEtatListePlanComptable::Champ(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof()) return std::string();
  return FRequete->FieldByName(Nom).AsString();
}

bool TFormEtatListePlanComptable::AfficherFeuille() {
  FRevises = ComptesRevises();
  // Replacing the query leaves the report's data set pointing at the old one until the next line,
  // so the two assignments must stay together.
  FRequete = KELBdd::CreerRequete("DB_D_COMPTA", RequetePlanComptable(Options));
  FRapport.DataSet = FRequete.get();
  // Without analytic accounting the key column disappears: blank title, no value and no separator
  // line.
  const bool analytique = GestionAnalytiqueActive();
  FTitreCle->Caption = analytique ? "Clé. Répartition" : "";
  FCle->Enabled = analytique;
  FSeparateurCle->Enabled = analytique;
  FTitreCollectif->Caption = Options.AffCol ? "Collectif" : "Regroupement";
  FCollectif->Alignment = analytique ? taCentre : taGauche;
  FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  FCabinet->Caption = RaisonSocialeCabinet();
  // Checked after the captions are set; the empty query stays in place, so a later LancerEdition
  // also finds no row and refuses.
  if (FRequete->IsEmpty()) {
    KelMessageDlg::Afficher("Aucun plan comptable à éditer !", mtInformation, mbOKSeul);
    return false;
  }
  return true;
}

bool TFormEtatListePlanComptable::LancerEdition(TDestinationImpression TypeLancement) {
  const bool lignes = FRequete && !FRequete->IsEmpty();
  // With diNeant the method only answers whether there are rows, without a message or a preview.
  if (TypeLancement == diNeant) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  // An earlier run may have left the query on its last row or beyond, so it goes back to the first
  // before the preview.
  FRequete->First();
  PrevisualiserModal();
  return true;
}

}  // namespace kel
