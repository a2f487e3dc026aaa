// The recap grid and the print of a redistribution (see the header).
#include "accounting/analytic/RedistributionRapport.h"

#include <algorithm>
#include <map>

#include "accounting/analytic/BandesAnalytiques.h"
#include "accounting/analytic/LignesRapportAna.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Turns the origin rows and new rows of a redistribution into a grid description and a printed
// report. Both join the two lists on LeCode, the entry line: the grid puts the new amounts in
// columns beside the origin amount, the print puts them in rows below it. The grid relies on the
// order CalculerRedistribution gives, with a line's new rows together and the remainder last,
// while the print sorts a list of its own. The report's bands read the current row through
// closures on a TEtat object, advanced as the report asks for data, so the rows have to be set
// before the layout starts.
std::string Montant(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }
// Zero becomes a blank, so that a detail row shows an amount only on the side it carries.
std::string MontantOuVide(Currency Valeur) { return Valeur == Currency() ? std::string() : Montant(Valeur); }
// The amount a recap cell shows: the debit, else the credit.
std::string MontantRecap(Currency Debit, Currency Credit) { return Montant(Debit != Currency() ? Debit : Credit); }
// One level per line, an empty level included: "A", "B" and "" give "A\nB\n".
std::string Sections(const std::string& N1, const std::string& N2, const std::string& N3) {
  return N1 + "\n" + N2 + "\n" + N3;
}

}  // namespace

TGrilleRecap GrilleRecapRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                                       const std::vector<TLigneAnaNouvelle>& Nouvelles, int NombreSections,
                                       int NombreNiveaux) {
  TGrilleRecap g;
  g.HauteurEntete = NombreNiveaux >= 3 ? 48 : NombreNiveaux == 2 ? 34 : 22;
  g.Entetes = {"-", "Date", "Pièce", "Libellé", "Débit", "Crédit"};
  // NombreSections counts the current section's column, so 3 leaves two columns for the new
  // distribution. The test keeps 0 or a negative number from turning into a huge unsigned count.
  const size_t colonnes = NombreSections > 1 ? static_cast<size_t>(NombreSections - 1) : 0;
  // The new rows of a line are consecutive: the first one of each line starts its run.
  std::map<int32_t, size_t> premiere;
  // emplace ignores a key already present, so the index kept is that of the line's first row; an
  // assignment would keep the last.
  for (size_t i = 0; i < Nouvelles.size(); ++i) premiere.emplace(Nouvelles[i].LeCode, i);
  for (size_t k = 0; k < Origine.size(); ++k) {
    const TLigneAnaOrigine& o = Origine[k];
    TLigneRecapRedistribution l;
    l.Compte = o.CptCode + " - " + o.CptLib;
    // The first five cells belong to the entry line. The sixth, right aligned and green, is the
    // amount on the current section.
    l.Cellules = {{DateToStr(o.LaDate)}, {o.LePiece}, {o.LeLib}, {Montant(o.LeDebPiv), true},
                  {Montant(o.LeCrePiv), true}, {MontantRecap(o.DebPiv, o.CrePiv), true, true}};
    // The section headings are taken from the first origin row alone, as the new rows follow the
    // same distribution order for each origin row. With no origin row, only the six fixed headings
    // remain.
    if (k == 0) g.Entetes.push_back(Sections(o.N1, o.N2, o.N3));
    const auto p = premiere.find(o.LeCode);
    for (size_t c = 0; c < colonnes; ++c) {
      // Nouvelles.size() stands for "no new row" and fails the bounds test on the next line.
      const size_t i = p == premiere.end() ? Nouvelles.size() : p->second + c;
      // Stops at the end of the list, at the next entry line and at the remainder row. With two
      // targets and a remainder, a third column would land on the remainder and stay blank.
      const bool trouvee = i < Nouvelles.size() && Nouvelles[i].LeCode == o.LeCode && !Nouvelles[i].Reste;
      // An empty cell is still added, so that every row has as many cells as there are headings.
      l.Cellules.push_back({trouvee ? MontantRecap(Nouvelles[i].DebPiv, Nouvelles[i].CrePiv) : "", true, false, true});
      if (k == 0) g.Entetes.push_back(trouvee ? Sections(Nouvelles[i].N1, Nouvelles[i].N2, Nouvelles[i].N3) : "");
    }
    g.Lignes.push_back(std::move(l));
  }
  return g;
}

std::vector<TLigneEditionRedistribution> LignesEditionRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                                                                     const std::vector<TLigneAnaNouvelle>& Nouvelles) {
  std::vector<TLigneEditionRedistribution> lignes;
  // Points into Origine, which is neither copied nor changed while the map is in use.
  std::map<int32_t, const TLigneAnaOrigine*> lignesEcriture;
  for (const TLigneAnaOrigine& o : Origine) {
    lignes.push_back({o, true});
    lignesEcriture.emplace(o.LeCode, &o);
  }
  for (const TLigneAnaNouvelle& n : Nouvelles) {
    TLigneAnaOrigine l;
    // The origin row is copied whole to bring the piece, the label and the entry line's amounts,
    // which a new row does not hold; the assignments below then replace the analytic part.
    if (const auto p = lignesEcriture.find(n.LeCode); p != lignesEcriture.end()) l = *p->second;
    // The copied code belongs to the former row and must not be carried over to a new one.
    l.AnaCode = 0;
    l.LeCode = n.LeCode;
    l.N1 = n.N1, l.N2 = n.N2, l.N3 = n.N3;
    l.DebOrg = n.DebOrg, l.DebPiv = n.DebPiv, l.CreOrg = n.CreOrg, l.CrePiv = n.CrePiv;
    l.CptCode = n.CptCode, l.CptLib = n.CptLib, l.LaDate = n.LaDate;
    lignes.push_back({std::move(l), false});
  }
  // The sort has to be stable: on equal account, date and line, the former row stays first because
  // it was added first, then the new rows in distribution order with the remainder last. The
  // report's groups also depend on this order, since they break when a value changes.
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    if (a.Ligne.CptCode != b.Ligne.CptCode) return a.Ligne.CptCode < b.Ligne.CptCode;
    if (a.Ligne.LaDate != b.Ligne.LaDate) return a.Ligne.LaDate < b.Ligne.LaDate;
    return a.Ligne.LeCode < b.Ligne.LeCode;
  });
  return lignes;
}

// Defined here so that the header needs only its name and the row template stays out of it.
struct TRapportRedistribution::TEtat : TLignesRapportAna<TLigneEditionRedistribution> {};

namespace {

// The shared width and right alignment keep the line's amounts and the analytic amounts in the
// same two columns.
TQRExpr& Montants(TQRCustomBand& Bande, const char* Nom, double Gauche, std::function<std::string()> E) {
  TQRExpr& x = ExprAna(Bande, Nom, Gauche, 28, std::move(E));
  x.Alignment = taDroite;
  return x;
}

}  // namespace

// Builds the bands once. Their closures hold a reference to the state, which is allocated on its
// own and keeps its address; replacing FEtat later would leave them pointing at a destroyed
// object.
TRapportRedistribution::TRapportRedistribution()
    : FEtat(std::make_unique<TEtat>()) {
  TQuickRep& r = *FRapport;
  TEtat& s = *FEtat;
  r.Name = "QuickRep";
  r.ReportTitle = "Modifications de la ventilation analytique";
  // An empty list prints nothing, not even a page with headings.
  r.PrintIfEmpty = false;
  s.Distribuer(r);

  TQRCustomBand& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 30;
  // Kept for Recommencer, which writes through this pointer and through Cabinet without testing
  // them; both must be set before the first layout.
  s.Dossier = &TitreRapportAna(entete, r.ReportTitle);
  LabelAna(entete, "QRLabelMonnaie", 130, 16, 60, "Exprimé en Euros").Alignment = taDroite;
  // Positions and widths repeat those of the line band's expressions further down; a column moved
  // here has to be moved there too.
  for (const auto& [nom, texte, x, l, a] :
       {std::tuple{"QRLabelDate", "Date", 2.0, 18.0, taGauche}, {"QRLabelPiece", "Pièce", 22.0, 25.0, taGauche},
        {"QRLabelLibelle", "Libellé", 48.0, 80.0, taGauche}, {"QRLabelDebit", "Débit", 130.0, 28.0, taDroite},
        {"QRLabelCredit", "Crédit", 160.0, 28.0, taDroite}}) {
    TQRLabel& t = LabelAna(entete, nom, x, 24, l, texte);
    t.Alignment = a, t.Font.Style = fsGras;
  }
  // Lets the same rows be laid out more than once, for instance a preview followed by a print.
  r.BeforePrint = [&s](TQuickRep&) { s.Recommencer(); };

  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  // A new header comes when this value changes, so rows not sorted by account would repeat the
  // same account's header.
  compte.Expression = [&s] { return s.Courante.Ligne.CptCode; };
  compte.Height = 6;
  ExprAna(compte, "QRExprCompte", 0, 190,
       [&s] { return "Compte n° " + s.Courante.Ligne.CptCode + " - " + s.Courante.Ligne.CptLib; })
      .Font.Style = fsGras;

  auto& ligne = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupLigne");
  // Groups on the line's code rather than on what is printed, because two lines can share a date,
  // piece and label.
  ligne.Expression = [&s] { return std::to_string(s.Courante.Ligne.LeCode); };
  ligne.Height = 5;
  ExprAna(ligne, "QRExprDate", 2, 18, [&s] { return DateToStr(s.Courante.Ligne.LaDate); });
  ExprAna(ligne, "QRExprPiece", 22, 25, [&s] { return s.Courante.Ligne.LePiece; });
  ExprAna(ligne, "QRExprLibelle", 48, 80, [&s] { return s.Courante.Ligne.LeLib; });
  // The whole entry line's amounts; the detail rows below show how its analytic part is spread.
  Montants(ligne, "QRExprDebit", 130, [&s] { return Montant(s.Courante.Ligne.LeDebPiv); });
  Montants(ligne, "QRExprCredit", 160, [&s] { return Montant(s.Courante.Ligne.LeCrePiv); });

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  auto& fond = detail.Ajouter<TQRShape>("QRShapeAncienne");
  fond.Left = 20, fond.Top = 0, fond.Width = 170, fond.Height = 5;
  fond.BrushColor = RGB(250, 252, 254), fond.BrushStyle = bsSolid, fond.PenColor = RGB(250, 252, 254);
  ExprAna(detail, "QRExprN1", 48, 25, [&s] { return s.Courante.Ligne.N1; });
  ExprAna(detail, "QRExprN2", 74, 25, [&s] { return s.Courante.Ligne.N2; });
  ExprAna(detail, "QRExprN3", 100, 25, [&s] { return s.Courante.Ligne.N3; });
  Montants(detail, "QRExprAnaDebit", 130, [&s] { return MontantOuVide(s.Courante.Ligne.DebPiv); });
  Montants(detail, "QRExprAnaCredit", 160, [&s] { return MontantOuVide(s.Courante.Ligne.CrePiv); });
  // Set again for each row, as the one shape serves them all: shaded for a former row, plain for a
  // new one.
  detail.BeforePrint = [&s, &fond](TQRCustomBand&, bool&) { fond.Enabled = s.Courante.Ancienne; };

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "SummaryBand");
  resume.Height = 10;
  LabelAna(resume, "QRLabelLegende", 0, 4, 190,
        "* La ligne analytique légèrement bleutée représente l'ancienne section, et les lignes blanches la nouvelle "
        "répartition.");

  s.Cabinet = &PiedPageAna(r);
}

// Written here because deleting TEtat needs its full definition, which the header does not have.
TRapportRedistribution::~TRapportRedistribution() = default;

// The list is taken by value and moved in, so the report holds its own rows and the caller may
// drop its list. The position is reset with it, as an index left from a former list means nothing
// in the new one.
void TRapportRedistribution::DefinirLignes(std::vector<TLigneEditionRedistribution> Lignes) {
  FEtat->Lignes = std::move(Lignes);
  FEtat->Suivante = 0;
}

}  // namespace kel
