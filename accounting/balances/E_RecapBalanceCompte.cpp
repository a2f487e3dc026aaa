// The recapitulations of the trial balance by account (see E_RecapBalanceCompte.h).
#include "accounting/balances/E_RecapBalanceCompte.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/E_EditionBalanceCompte.h"
#include "accounting/balances/MontantsBalanceCompte.h"
#include "accounting/balances/OutilsEditionsBalances.h"
#include "foundation/Conversions.h"
#include "foundation/U_KELLangue.h"
#include "reports/U_QuickRep.h"

namespace kel {

using balances::Etiquette;
using balances::TDispositionCompte;

// Prints one line per class root held by the shared module, then up to three grand totals, in the
// layout set by FDispo. Construire creates the bands once and stores handlers on them.
// AvantImpression, passed on as the report's callback, collects and sorts pointers to the module's
// totals in FClasses, sets the record count and fills the headings. The detail handler then uses
// the record number as an index into FClasses, so list and count must be set together. The summary
// reads the module's table of totals instead.
class TRapportRecapBalanceCompte {
public:
  // Langue: the translation language, null for the balance's own.
  TRapportRecapBalanceCompte(TDispositionCompte Disposition, const std::string& Contexte, const int32_t* Langue)
      : FDispo(Disposition), FContexte(Contexte), FLangue(Langue) {
    Construire();
  }
  TQuickRep& Rapport() { return FRapport; }

private:
  // Fetched on each call and never stored, so handlers read the parameters as they are at print
  // time.
  TDataModuleBalanceCompte& Module() const { return DataModuleBalanceCompte(); }
  std::string T(const std::string& Texte) const {
    // The language is read through the pointer at each translation, so a change made after
    // construction counts. A null pointer falls back to the language of the edition's parameters.
    // The cast to uint8_t keeps 0 to 255; 256 would become 0.
    const int32_t langue = FLangue ? *FLangue : Module().FParametresEdition.Language;
    return KELLangue::Traduire(FContexte, Texte, static_cast<uint8_t>(langue));
  }
  std::string TitreRecap() const {
    return FDispo == TDispositionCompte::Var1 ? "Récapitulation de l'édition de la balance" : "Récapitulation de la Balance";
  }
  void Construire();
  void AvantImpression();

  TDispositionCompte FDispo;
  // A reference to the owner's string, not a copy: the owner must outlive this report, and a later
  // change of context takes effect here.
  const std::string& FContexte;
  const int32_t* FLangue;
  TQuickRep FRapport;
  // Points into the module's class totals without owning them. The list is rebuilt before printing
  // and holds good as long as those elements stay in place.
  std::vector<const TCumulRacine*> FClasses;
  TQRCustomBand* FEntete = nullptr;
  // Collects the labels of the cumulative columns from the heading, detail and summary, so that
  // Placer can handle them together before each print.
  balances::TColonnesCumulees FColonnes;
  // The heading whose width AvantImpression adapts to the columns shown.
  TQRPrintable* FIntitule = nullptr;
};

void TRapportRecapBalanceCompte::Construire() {
  TQuickRep& r = FRapport;
  // Without classes the opening layout still prints its heading and summary.
  TQRCustomBand& e = balances::PreparerRapport(
      r, FDispo == TDispositionCompte::AN ? "QuickRepRecapBalanceCompte_" : "QuickRepRecapBalanceCompte",
      "Récapitulation de la balance", [this] { AvantImpression(); }, FDispo == TDispositionCompte::AN);
  FEntete = &e;
  TQRLabel& titre = balances::EnteteDossierBalance(e);
  Etiquette(e, "QRLabelProvisoire", 0, 17, 45, 4.5);
  Etiquette(e, "QRLabelPeriode", 45, 17, 100, 4.5, "", taCentre);
  Etiquette(e, "QRLabelSansOD", 130, 21, 60, 4.5, "", taDroite);
  TQRLabel& intitule = Etiquette(e, "QRLabelIntitule", 0, 30, 70, 4, "Intitulé");
  intitule.Font.Style = fsGras;
  FIntitule = &intitule;
  balances::TitresColonnesCompte(FDispo, e, 25.5, 30, FColonnes.Cumulatifs);
  {
    auto& s = e.Ajouter<TQRShape>("QRShapeEntete");
    s.Shape = TQRShapeType::qrsHorLine, s.Left = 0, s.Top = 34.6, s.Width = 190, s.Height = 0.3;
  }
  // The title is set when the band prints, not during construction, because the restriction and
  // its label belong to the parameters of the current run.
  e.BeforePrint = [this, &titre](TQRCustomBand&, bool&) {
    const TParametresEditionBalCpt& p = Module().FParametresEdition;
    // Under a collaborator's restriction every recap bears the same title.
    titre.Caption = p.GestionCollabQuibRecap ? T("Récapitulation de la Balance") + " - (" + p.LibelleCollabRecap + ")" : T(TitreRecap());
    titre.Font.Taille = p.GestionCollabQuibRecap ? 13 : 14;
  };

  // One line per class.
  const bool plain = FDispo == TDispositionCompte::Plain;
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  // The plain layout prints two rows per class, amounts at 0.6 and balances at 5, hence the
  // greater height. In the other layouts l2 stays empty.
  d.Height = plain ? 9.5 : 5;
  TQRLabel& classe = Etiquette(d, "QRLabelClasse", 0, 0.6, 62, 3.8);
  std::vector<TQRLabel*> l1 = balances::ColonnesCompte(FDispo, d, "QRLabelMontant", 0.6, false);
  std::vector<TQRLabel*> l2 = plain ? balances::ColonnesCompte(FDispo, d, "QRLabelSolde", 5, false) : std::vector<TQRLabel*>{};
  // The first two amount columns are the cumulative ones, so ColonnesCompte must return at least
  // two labels for the plain layout.
  if (plain) FColonnes.Cumulatifs.insert(FColonnes.Cumulatifs.end(), l1.begin(), l1.begin() + 2);
  d.BeforePrint = [this, &classe, l1, l2](TQRCustomBand&, bool&) {
    // Record numbers start at 1: record 1 reads FClasses[0].
    const int i = FRapport.RecordNumber() - 1;
    // The opening layout may print with no class at all; the test keeps the index inside the list
    // in that case too.
    if (i < 0 || i >= static_cast<int>(FClasses.size())) return;
    const TCumulRacine& c = *FClasses[static_cast<size_t>(i)];
    // An empty root would have no first character to read; the space sends it to the general
    // title.
    const char premier = c.RACINE.empty() ? ' ' : c.RACINE[0];
    // The first character of the root decides: '0', 'C' and 'F' have titles of their own, and a
    // root such as "41" gives "Total Classe 4".
    classe.Caption = premier == '0'   ? T("Total Collectifs")
                     : premier == 'C' ? T("Total Clients")
                     : premier == 'F' ? T("Total Fournisseurs")
                                      : T("Total Classe") + " " + c.RACINE.substr(0, 1);
    balances::RemplirMontantsCompte(FDispo, l1, l2, balances::MontantsRacine(c), std::string());
  };

  // Summary: the whole, balance-sheet and management totals.
  TQRCustomBand& s = r.AjouterBande(TQRBandType::rbSummary, "QRBandSummary");
  // The opening layout has one row of amounts per block, but its management title runs over two
  // lines, so it needs the plain layout's spacing. Blocks start at 1, 10.5 and 20 with the wide
  // step, or at 1, 6 and 11 with the narrow one; the band is 30.5 or 17 high.
  const double pas = plain || FDispo == TDispositionCompte::AN ? 9.5 : 5;
  s.Height = 3 * pas + 2;
  std::vector<balances::TBlocTotal> blocs;
  for (int k = 0; k < 3; ++k) {
    const double y = 1 + pas * k;
    balances::TBlocTotal b;
    b.Titre = &Etiquette(s, "QRLabelTotal" + std::to_string(k), 0, y, 62, 3.8);
    b.Titre->Font.Style = fsGras, b.Titre->WordWrap = true, b.Titre->AutoStretch = true;
    b.L1 = balances::ColonnesCompte(FDispo, s, "QRLabelBloc" + std::to_string(k) + "_", y, true);
    if (plain) {
      b.L2 = balances::ColonnesCompte(FDispo, s, "QRLabelBlocSolde" + std::to_string(k) + "_", y + 4.4, true);
      // The summary's cumulative columns join the same list, otherwise Placer would leave them out
      // when it arranges the others.
      FColonnes.Cumulatifs.insert(FColonnes.Cumulatifs.end(), b.L1.begin(), b.L1.begin() + 2);
    }
    blocs.push_back(b);
  }
  // The blocks are captured by copy because the local vector ends with Construire. For a balance
  // that isn't general, the whole band is suppressed.
  s.BeforePrint = [this, blocs](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Module().FParametresEdition.CategorieBalance == tcbGeneral;
    if (!Imprimer) return;
    const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
    // The plain and opening recaps break the management title's line.
    const bool coupe = FDispo == TDispositionCompte::Plain || FDispo == TDispositionCompte::AN;
    // Group numbers in printing order: 2 the whole, 0 the balance sheet, 1 management. The titles
    // below test the group, not the position.
    const int groupes[3] = {2, 0, 1};
    for (int k = 0; k < 3; ++k) {
      const balances::TMontantsCompte m = balances::MontantsGroupe(Module().TableauCumuls(), groupes[k]);
      const balances::TBlocTotal& b = blocs[static_cast<size_t>(k)];
      b.Titre->Caption = groupes[k] == 2   ? T("Total Balance")
                         : groupes[k] == 0 ? T("Total Bilan")
                                           : balances::TitreGestion(m.N(), coupe ? "\n  " : " - ", t);
      balances::RemplirMontantsCompte(FDispo, b.L1, b.L2, m, std::string());
    }
  };
  balances::AjouterPiedDePage(r);
}

void TRapportRecapBalanceCompte::AvantImpression() {
  const TParametresEditionBalCpt& p = Module().FParametresEdition;
  // Emptied first, since the pointers of an earlier print may no longer match the module's totals.
  FClasses.clear();
  // c is a reference to the module's element, so its address stays valid after the loop.
  for (const auto& [racine, c] : Module().CumulsClasse()) FClasses.push_back(&c);
  // Customers, suppliers, then the general classes, by root.
  std::sort(FClasses.begin(), FClasses.end(), [](const TCumulRacine* a, const TCumulRacine* b) {
    // Category first, then root compared as text: within one category "10" comes before "2".
    return std::tie(a->CATEG, a->RACINE) < std::tie(b->CATEG, b->RACINE);
  });
  // Gives the report one detail record per pointer; the detail handler relies on this match.
  FRapport.RecordCount = static_cast<int>(FClasses.size());
  // AffColCum can hide the cumulative columns in the plain layout alone; the others keep them
  // whatever it says.
  const bool cumul = FDispo != TDispositionCompte::Plain || p.AffColCum;
  FColonnes.Placer(cumul);
  // Without the cumulative columns the plain heading widens from 70 to 117.
  FIntitule->Width = FDispo == TDispositionCompte::Plain ? (cumul ? 70 : 117) : FDispo == TDispositionCompte::AN ? 62 : 80;
  const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
  TQRCustomBand& e = *FEntete;
  auto label = [&e](const char* Nom) { return static_cast<TQRLabel*>(e.Trouver(Nom)); };
  const TPeriode& n = p.PeriodeBalCpt[0];
  balances::RemplirEnteteDossierBalance(e, n.Deb, n.Fin, p.MonnaieBalCompte, t);
  label("QRLabelProvisoire")->Caption = balances::LigneProvisoire(n.Fin, "Edition provisoire", t);
  label("QRLabelSansOD")->Caption =
      p.ExclureJnxSituInv && FDispo != TDispositionCompte::Var2 ? T("Sans OD de situation/inv.") : std::string();
  label("QRLabelTitreN")->Caption = balances::TitreSolde(n.Fin, n.Fin, 0);
  label("QRLabelTitreNM1")->Caption = balances::TitreSolde(p.PeriodeBalCpt[1].Fin, n.Fin, 1);
  // Unlike N and N-1, this label may be absent from the layout, so the lookup is tested before
  // use.
  if (TQRLabel* nm2 = label("QRLabelTitreNM2")) nm2->Caption = balances::TitreSolde(p.PeriodeBalCpt[2].Fin, n.Fin, 2);
}

// Both reports refer to the edition form's context and language, so building this form also calls
// on that one, and changing its Langue changes both recaps.
TFormRecapBalanceCompte::TFormRecapBalanceCompte()
    : FPlain(std::make_unique<TRapportRecapBalanceCompte>(TDispositionCompte::Plain, FormEditionBalanceCompte().ContexteTraduction,
                                                          &FormEditionBalanceCompte().Langue)),
      FAN(std::make_unique<TRapportRecapBalanceCompte>(TDispositionCompte::AN, FormEditionBalanceCompte().ContexteTraduction,
                                                       &FormEditionBalanceCompte().Langue)) {}
TFormRecapBalanceCompte::~TFormRecapBalanceCompte() = default;
TQuickRep& TFormRecapBalanceCompte::QuickRepRecapBalanceCompte() { return FPlain->Rapport(); }
TQuickRep& TFormRecapBalanceCompte::QuickRepRecapBalanceCompte_() { return FAN->Rapport(); }

// The N-1 variant passes null, so the form's own Langue has no effect on it; the N-1 and N-2
// variant reads that field. Both members precede FRapport in the class and exist before the report
// refers to them.
TFormRecapBalanceCompteVar::TFormRecapBalanceCompteVar(bool NM2)
    : FRapport(std::make_unique<TRapportRecapBalanceCompte>(NM2 ? TDispositionCompte::Var2 : TDispositionCompte::Var1,
                                                            ContexteTraduction, NM2 ? &Langue : nullptr)) {}
TFormRecapBalanceCompteVar::~TFormRecapBalanceCompteVar() = default;
TQuickRep& TFormRecapBalanceCompteVar::QuickRepRecapBalanceCompte() { return FRapport->Rapport(); }

TFormRecapBalanceCompte& FormRecapBalanceCompte() { return balances::FormeUnique<TFormRecapBalanceCompte>(); }
TFormRecapBalanceCompteVarNm1& FormRecapBalanceCompteVarNm1() {
  return balances::FormeUnique<TFormRecapBalanceCompteVarNm1>();
}
TFormRecapBalanceCompteVarNm1Nm2& FormRecapBalanceCompteVarNm1Nm2() {
  return balances::FormeUnique<TFormRecapBalanceCompteVarNm1Nm2>();
}

}  // namespace kel
