// The collective accounts list (see ListeCollectifs.h).
#include "accounting/ledgers/ListeCollectifs.h"

#include <vector>

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// A column absent from the result and a null value both come back as "", so a misspelt column name
// prints blank instead of failing.
std::string TexteCol(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

// The print handlers keep references into this state, so it has to live as long as its report;
// holding it through FRapport keeps its address fixed.
struct TEditionListeCollectif::TRapport {
  TQuickRep Rapport;
  // Collective of the last header printed, which the next header is compared with to decide on
  // "(Suite)".
  std::string CodeColl;
};

// Defaulted here rather than in the header because the unique_ptr members need the full types to
// delete them. FRapport is declared last and so is destroyed first, while the query its DataSet
// points to still exists.
TEditionListeCollectif::TEditionListeCollectif() = default;
TEditionListeCollectif::~TEditionListeCollectif() = default;

// Spaces alone count as no collective: "C001" with " " gives "41", "F12" gives "40", and so does
// an empty account. The test takes a capital C in first position, so Compte must come already
// trimmed.
std::string TEditionListeCollectif::CollectifDe(const std::string& Compte, const std::string& CptCptCol) {
  if (!Trim(CptCptCol).empty()) return Trim(CptCptCol);
  return !Compte.empty() && Compte[0] == 'C' ? "41" : "40";
}

bool TEditionListeCollectif::PreparerEdition(bool Message) {
  // Called for its side effect: FRapport must exist before its DataSet is touched.
  QuickRep();
  // The report lets go of the old query before that query is freed, otherwise it would keep a
  // dangling pointer.
  FRapport->Rapport.DataSet = nullptr;
  FRequete.reset();
  // This warning ignores Message, which silences only the one for an empty list.
  if (!Clients && !Fournisseurs && !Generaux) {
    KelMessageDlg::Afficher("Veuillez sélectionner au moins un collectif !", mtWarning, mbOKSeul);
    return false;
  }
  // The conditions do not overlap, since the general accounts exclude the codes in C and F; joined
  // by OR they widen the list with each ticked category.
  std::vector<std::string> conditions;
  if (Clients) conditions.push_back("(CPT_CODE LIKE \"C%\")");
  if (Fournisseurs) conditions.push_back("(CPT_CODE LIKE \"F%\")");
  if (Generaux)
    conditions.push_back("((CPT_CPT_COL IS NOT NULL) AND (CPT_CPT_COL <> \"\") AND (CPT_CODE NOT LIKE \"F%\") AND (CPT_CODE NOT LIKE \"C%\"))");
  std::string ou;
  for (const std::string& c : conditions) ou += (ou.empty() ? "" : " OR ") + c;
  // The sort puts the accounts of one collective on consecutive rows, which the group header
  // relies on, as it starts a group whenever its expression changes. Among rows with a null
  // collective, codes in C come before codes in F, so "41" is followed by "40".
  FRequete = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CPT_COL, CPT_CODE, CPT_LIB FROM COMPTE WHERE (" + ou +
                                                      ") AND ((CPT_COL IS NULL) OR (CPT_COL = FALSE)) ORDER BY CPT_CPT_COL, CPT_CODE");
  if (FRequete->IsEmpty()) {
    if (Message) KelMessageDlg::Afficher("Aucune donnée à éditer !", mtWarning, mbOKSeul);
    FRequete.reset();
    return false;
  }
  FRapport->Rapport.DataSet = FRequete.get();
  return true;
}

// Bands and handlers are set up once, at the first call; later calls return the same report,
// whatever query it is then attached to.
TQuickRep& TEditionListeCollectif::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

void TEditionListeCollectif::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepEditionListeCollectif", "Liste des comptes collectifs");
  TQuickRep& r = s.Rapport;
  // A second run, such as printing after a preview, would otherwise start with the last collective
  // of the first run and mark a list holding only "41" as "(Suite)" from its first header.
  r.BeforePrint = [&s](TQuickRep&) { s.CodeColl.clear(); };
  // Looks up FRequete at each call because PreparerEdition replaces the query while the report
  // stays. The report may therefore run only after PreparerEdition has returned true.
  auto q = [this]() -> TKELQuery& { return *FRequete; };
  auto collectif = [q] { return CollectifDe(Trim(TexteCol(q(), "CPT_CODE")), TexteCol(q(), "CPT_CPT_COL")); };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 22;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, "Liste des comptes collectifs", taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  // The first entry fixes the type of the others, hence 0.0 and not 0 for a position in
  // millimetre-like fractions.
  for (const auto& [nom, texte, x, l] : {std::tuple{"QRLabelCodeCollectif", "Code collectif", 0.0, 30.0},
                                         {"QRLabelNumCompte", "N° Compte", 35.0, 30.0}, {"QRLabelLibelle", "Libellé", 70.0, 120.0}})
    EtiquetteEdition(e, nom, x, 16, l, texte).Font.Style = fsGras;
  e.BeforePrint = [&dossier](TQRCustomBand&, bool&) { dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); };

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCollectif");
  groupe.Height = 5;
  // Repeats the header when a group runs over a page; that repeat is the case "(Suite)" marks.
  groupe.ReprintOnNewPage = true;
  groupe.Expression = collectif;
  auto& fond = groupe.Ajouter<TQRShape>("QRShapeFond");
  fond.Shape = TQRShapeType::qrsRectangle, fond.Left = 0, fond.Top = 0, fond.Width = 190, fond.Height = 5;
  fond.BrushStyle = bsSolid, fond.PenColor = 0xFDF9F4;
  TQRLabel& code = EtiquetteEdition(groupe, "QRLabelCollectif", 0, 0.5, 30);
  TQRLabel& lib = EtiquetteEdition(groupe, "QRLabelLibCollectif", 35, 0.5, 120);
  TQRLabel& suite = EtiquetteEdition(groupe, "QRLabelSuite", 160, 0.5, 30, "(Suite)", taDroite);
  for (TQRLabel* l : {&code, &lib, &suite}) l->Font.Style = fsGras;
  // The comparison must come before CodeColl is updated. With "41" over two pages then "40": ""
  // differs from "41", no mark; "41" equals "41", marked; "40" differs, no mark. The local lambda
  // collectif is captured by copy because it is gone when the handler runs.
  groupe.BeforePrint = [&, collectif, this](TQRCustomBand&, bool&) {
    const std::string c = collectif();
    // Summary mode turns the background white, and the pen follows the brush so that no frame
    // shows.
    fond.BrushColor = Detaille ? 0xFDF9F4 : 0xFFFFFF;
    fond.PenColor = fond.BrushColor;
    code.Caption = c;
    lib.Caption = LibelleCompte(c);
    suite.Enabled = c == s.CodeColl;
    s.CodeColl = c;
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  TQRLabel& compte = EtiquetteEdition(d, "QRLabelCompte", 35, 0.2, 30);
  TQRLabel& libCompte = EtiquetteEdition(d, "QRLabelLibCompte", 70, 0.2, 120);
  // In summary mode the rows are still read, which moves the groups forward, but their band is not
  // printed.
  d.BeforePrint = [&, q, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Detaille;
    compte.Caption = Trim(TexteCol(q(), "CPT_CODE"));
    libCompte.Caption = TexteCol(q(), "CPT_LIB");
  };
  TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandCollectif");
  pied.Height = 0.26;
  groupe.FooterBand = &pied;
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 190, true);
}

}  // namespace kel
