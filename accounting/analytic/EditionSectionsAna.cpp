// The prints of the analytic sections (see the header).
#include "accounting/analytic/EditionSectionsAna.h"

#include <algorithm>

#include "accounting/analytic/BandesAnalytiques.h"
#include "accounting/analytic/LignesRapportAna.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Reads the analytic sections, gives each one a level and prints them as a tree or as a list
// grouped by level. Lire fills the rows and must come before the layout, whose BeforePrint
// restarts over them without calling SectionsEditees again. The constructor's Hierarchique flag is
// kept in TEtat, so that the levels worked out by Lire fit the bands that were built.
std::vector<TSectionEditee> SectionsEditees(bool Hierarchique) {
  std::vector<TSectionEditee> sections;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT SEC_CODE, SEC_N1, SEC_N2, SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1, SEC_N2, SEC_N3");
  for (q->First(); !q->Eof(); q->Next()) {
    TSectionEditee s{q->FieldByName("SEC_N1").AsString(), q->FieldByName("SEC_N2").AsString(),
                     q->FieldByName("SEC_N3").AsString(), q->FieldByName("SEC_LIB").AsString()};
    // In the tree the deepest filled code counts: N1 "A" with N2 "B" and no N3 gives 2. In the
    // list the first filled code counts, so N3 "X" alone gives 3. A row without any code gets 1 in
    // the tree and 3 in the list.
    if (Hierarchique) s.Niveau = !s.N3.empty() ? 3 : !s.N2.empty() ? 2 : 1;
    else s.Niveau = !s.N1.empty() ? 1 : !s.N2.empty() ? 2 : 3;
    sections.push_back(std::move(s));
  }
  // The rows arrive sorted by codes, and a stable sort on the level alone keeps that order inside
  // each level. The group band relies on the rows of a level being next to each other.
  if (!Hierarchique)
    std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) { return a.Niveau < b.Niveau; });
  return sections;
}

struct TRapportSectionsAna::TEtat : TLignesRapportAna<TSectionEditee> {
  bool Hierarchique = true;
  // The code found at the row's own level. It is a reference into Courante, so it holds the new
  // row's text once the row changes.
  const std::string& Code() const {
    return Courante.Niveau == 3 ? Courante.N3 : Courante.Niveau == 2 ? Courante.N2 : Courante.N1;
  }
};

namespace {

TQRShape& Trait(TQRCustomBand& Bande, const char* Nom, TQRShapeType Type, double Gauche, double Haut, double Largeur,
                double Hauteur) {
  TQRShape& s = Bande.Ajouter<TQRShape>(Nom);
  s.Shape = Type;
  s.Left = Gauche, s.Top = Haut, s.Width = Largeur, s.Height = Hauteur;
  return s;
}

}  // namespace

TRapportSectionsAna::TRapportSectionsAna(bool Hierarchique)
    : FEtat(std::make_unique<TEtat>()) {
  TEtat& s = *FEtat;
  s.Hierarchique = Hierarchique;
  TQuickRep& r = *FRapport;
  r.Name = "QuickRep";
  r.ReportTitle = "Edition des sections analytiques";
  r.PrintIfEmpty = false;
  s.Distribuer(r);
  r.BeforePrint = [&s](TQuickRep&) { s.Recommencer(); };

  TQRCustomBand& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 26;
  s.Dossier = &TitreRapportAna(entete, r.ReportTitle);
  LabelAna(entete, "QRLabelCode", 2, 19, 40, "Code").Font.Style = fsGras;
  LabelAna(entete, "QRLabelLibelle", 60, 19, 80, "Libellé").Font.Style = fsGras;

  if (!Hierarchique) {
    auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupNiveau");
    groupe.Expression = [&s] { return std::to_string(s.Courante.Niveau); };
    groupe.Height = 7;
    auto& niveau = groupe.Ajouter<TQRExpr>("QRExprNiveau");
    niveau.Expression = [&s] { return std::to_string(s.Courante.Niveau); };
    niveau.Left = 0, niveau.Top = 1, niveau.Width = 30, niveau.Height = 5;
    niveau.Font.Style = fsGras;
  }

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  if (Hierarchique) {
    // Three code and label positions, one per depth; the connectors lead from the parent's code down.
    for (int n = 1; n <= 3; ++n) {
      // Codes start at 2, 12 and 22 mm and labels at 60, 70 and 80. The three pairs overlap on the
      // same band, which works because an expression returns an empty text unless its depth is the
      // row's level.
      const double x = 2 + (n - 1) * 10;
      auto& code = detail.Ajouter<TQRExpr>(Format("QRExprCodeN%d", n));
      code.Expression = [&s, n] { return s.Courante.Niveau == n ? s.Code() : std::string(); };
      code.Left = x, code.Top = 0.5, code.Width = 30, code.Height = 4.5, code.Font.Taille = 9;
      auto& lib = detail.Ajouter<TQRExpr>(Format("QRExprLibN%d", n));
      lib.Expression = [&s, n] { return s.Courante.Niveau == n ? s.Courante.Lib : std::string(); };
      lib.Left = 60 + (n - 1) * 10, lib.Top = 0.5, lib.Width = 110, lib.Height = 4.5, lib.Font.Taille = 9;
    }
    // Each connector drops from 2 mm right of the parent's code to mid-line, then runs 7 mm
    // across: from 4 to 11 for level 2, whose code starts at 12, and from 14 to 21 for level 3,
    // whose code starts at 22.
    TQRShape* verticaux[2] = {&Trait(detail, "QRShapeVertN2", TQRShapeType::qrsVertLine, 4, 0, 1, 2.5),
                              &Trait(detail, "QRShapeVertN3", TQRShapeType::qrsVertLine, 14, 0, 1, 2.5)};
    TQRShape* horizontaux[2] = {&Trait(detail, "QRShapeHorN2", TQRShapeType::qrsHorLine, 4, 2.5, 7, 1),
                                &Trait(detail, "QRShapeHorN3", TQRShapeType::qrsHorLine, 14, 2.5, 7, 1)};
    detail.BeforePrint = [&s, verticaux, horizontaux](TQRCustomBand&, bool&) {
      // Index 0 serves level 2 and index 1 level 3, so a level 1 row has no connector. Both shapes
      // are set at each row because the band is reused from one row to the next.
      for (int k = 0; k < 2; ++k) verticaux[k]->Enabled = horizontaux[k]->Enabled = s.Courante.Niveau == k + 2;
    };
  } else {
    auto& code = detail.Ajouter<TQRExpr>("QRExprCode");
    code.Expression = [&s] { return s.Code(); };
    code.Left = 2, code.Top = 0.5, code.Width = 50, code.Height = 4.5, code.Font.Taille = 9;
    auto& lib = detail.Ajouter<TQRExpr>("QRExprLib");
    lib.Expression = [&s] { return s.Courante.Lib; };
    lib.Left = 60, lib.Top = 0.5, lib.Width = 120, lib.Height = 4.5, lib.Font.Taille = 9;
  }

  s.Cabinet = &PiedPageAna(r);
}

TRapportSectionsAna::~TRapportSectionsAna() = default;

// Reads with the mode fixed at construction and goes back to the first row. False means the table
// has no section at all.
bool TRapportSectionsAna::Lire() {
  FEtat->Lignes = SectionsEditees(FEtat->Hierarchique);
  FEtat->Suivante = 0;
  return !FEtat->Lignes.empty();
}

}  // namespace kel
