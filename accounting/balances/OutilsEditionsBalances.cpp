// What the trial-balance prints share (see OutilsEditionsBalances.h).
#include "accounting/balances/OutilsEditionsBalances.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/U_KELLangue.h"
#include "reports/QREtiquette.h"

namespace kel::balances {

// Builds the common parts of the balance prints and the texts that go into them. A print first
// creates its bands and labels, with positions in millimetres; the captions that depend on the
// dossier, period or language are filled later, through a callback before printing or by finding a
// label by its name. The label names are therefore shared between the code that creates them and
// the code that fills them. The text helpers keep no state: they read the dossier's context at
// each call and return an empty string where a line has nothing to say.
TQRLabel& Etiquette(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, double H,
                    const std::string& Texte, TAlignementTexte Align) {
  return qr::Etiquette(Bande, Nom, X, Y, L, H, Texte, Align, 8);
}

void AjouterPiedDePage(TQuickRep& Rapport) {
  TQRCustomBand& pp = Rapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  pp.Height = 6;
  TQRLabel& cabinet = Etiquette(pp, "QRLabelCabinet", 0, 1, 90, 4);
  auto systeme = [&pp](const char* Nom, TQRSysDataType Type, const char* Texte, double X, double L) -> TQRSysData& {
    auto& s = pp.Ajouter<TQRSysData>(Nom);
    s.Data = Type, s.Text = Texte, s.Left = X, s.Top = 1, s.Width = L, s.Height = 4, s.Font.Taille = 8;
    return s;
  };
  systeme("QRSysDataDate", TQRSysDataType::qrsDate, "", 110, 20);
  systeme("QRSysDataHeure", TQRSysDataType::qrsTime, "- ", 131, 20);
  systeme("QRSysDataPage", TQRSysDataType::qrsPageNumber, "Page - ", 165, 25).Alignment = taDroite;
  // The firm's name is read at each print rather than when the form is built. The callback holds a
  // reference to the label, which must live as long as the band.
  pp.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
}

std::string LigneDossier() { return Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str()); }

std::string LigneMonnaie(TDateTime Debut, char Monnaie, const TTraduire& T) {
  if (DossierNonExprimeEnEuro()) return std::string();
  if (MonnaieExerciceDate(Debut) == Monnaie) return T("Exprimé en ") + LibelleMonnaie(MonnaieDossier());
  return T("Converti en ") + LibelleMonnaie(Monnaie);
}

std::string LigneProvisoire(TDateTime Fin, const std::string& Texte, const TTraduire& T) {
  // Both comparisons are strict: a period ending exactly on the definitive edition date is not
  // marked provisional.
  return DateEditionDefinitive() < Fin && DebutExercice() < Fin ? T(Texte) : std::string();
}

std::string TitreSolde(TDateTime Fin, TDateTime FinN, int Annees) {
  // Annees is given as a positive number and negated here, so 2 goes back two years from FinN.
  // FinN is ignored when Fin is set.
  return "Sld " + DateToStr(Fin != 0 ? Fin : DatePlusNAnnee(-Annees, FinN));
}

std::string TitreGestion(Currency NetGestion, const std::string& Separateur, const TTraduire& T) {
  const std::string titre = T("Total Gestion");
  if (NetGestion == Currency()) return titre;
  // The word carries the sign, so the amount is printed without it: -1200 gives "Bénéfice " and
  // 1200. A zero net returns the bare title, without the separator.
  const Currency absolu = NetGestion < Currency() ? -NetGestion : NetGestion;
  return titre + Separateur + T(NetGestion > Currency() ? "Perte " : "Bénéfice ") +
         KELFormater::Nombre(absolu, ktcMonnetaire);
}

std::string PourcentageEcart(Currency N, Currency NM1) {
  if (NM1 == Currency()) return std::string();
  // The divisor keeps its sign: going from -100 to -150 gives -50 * 100 / -100 = 50, an increase
  // of a credit balance.
  return KELFormater::Nombre(static_cast<long double>((N - NM1).EnDouble()) * 100.0L / NM1.EnDouble(), ktcPourcentage);
}

std::string MontantSansZero(Currency Valeur) {
  const std::string t = KELFormater::Nombre(Valeur, ktcMonnetaireSansZero);
  // The test is on the formatted text, so an amount too small to show in two decimals is blanked
  // as well as an exact zero.
  return t == "0,00" ? std::string() : t;
}

std::string MontantAvecZero(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }

// Each place is set to absolute values, not shifted, so the call can be repeated and switched in
// either order. It is const because only the printables pointed to change; they must still exist.
void TColonnesCumulees::Placer(bool Cumul) const {
  for (TQRPrintable* p : Cumulatifs) p->Enabled = Cumul;
  for (const TPlace& p : Places) {
    p.Element->Left = Cumul ? p.X : p.XSansCumul;
    p.Element->Width = Cumul ? p.L : p.LSansCumul;
  }
}

TQRCustomBand& PreparerRapport(TQuickRep& Rapport, const std::string& Nom, const std::string& Titre,
                               std::function<void()> Avant, bool SiVide) {
  Rapport.Name = Nom;
  Rapport.ReportTitle = Titre;
  Rapport.Font.Nom = "Arial", Rapport.Font.Taille = 8;
  Rapport.PrintIfEmpty = SiVide;
  // Avant is moved into the report and called at each print without a test, so it must not be
  // empty, and whatever it refers to must outlive the report.
  Rapport.BeforePrint = [Avant = std::move(Avant)](TQuickRep&) { Avant(); };
  return Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
}

std::string TRapportBalance::T(const std::string& Texte) const {
  // Only the low eight bits of the language reach the translation: 259 would be read as 3.
  return KELLangue::Traduire(FContexte, Texte, static_cast<uint8_t>(FLangue));
}

// The period label is not created here; the print adds "QRLabelPeriode" itself before
// RemplirEnteteDossierBalance is called.
TQRLabel& EnteteDossierBalance(TQRCustomBand& Entete) {
  Entete.Height = 35;
  Etiquette(Entete, "QRLabelDossier", 0, 0, 120, 4.5);
  Etiquette(Entete, "QRLabelMonnaie", 120, 0, 70, 4.5, "", taDroite);
  TQRLabel& titre = Etiquette(Entete, "QRLabelTitre", 0, 5, 190, 7, "", taCentre);
  titre.Font.Style = fsGras;
  return titre;
}

void RemplirEnteteDossierBalance(TQRCustomBand& Entete, TDateTime Debut, TDateTime Fin, char Monnaie, const TTraduire& T) {
  // The cast is unchecked, so the three names must exist in the band and belong to labels.
  const auto label = [&Entete](const char* Nom) { return static_cast<TQRLabel*>(Entete.Trouver(Nom)); };
  label("QRLabelDossier")->Caption = LigneDossier();
  label("QRLabelMonnaie")->Caption = LigneMonnaie(Debut, Monnaie, T);
  label("QRLabelPeriode")->Caption = T("Du ") + DateToStr(Debut) + T(" au ") + DateToStr(Fin);
}

}  // namespace kel::balances
