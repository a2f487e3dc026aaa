// What the trial-balance prints share: the placing of a text, the lines of their headings (dossier, currency,
// provisional edition, balance column titles, the management block's title), their page footer, the cumulative
// columns shown or hidden, the report's common settings and header band, the report and translation every print
// holds, and the one form of each print the process keeps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"

namespace kel::balances {

// The translation of a printed text in the print's context and language.
using TTraduire = std::function<std::string(const std::string& Texte)>;

// A text of 8 points placed in millimetres within the band.
TQRLabel& Etiquette(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, double H,
                    const std::string& Texte = std::string(), TAlignementTexte Align = taGauche);
// The firm's name, the print date, "- " and the time, "Page - " and the page number.
void AjouterPiedDePage(TQuickRep& Rapport);

// " <dossier folder> - <dossier name>".
std::string LigneDossier();
// Empty for a dossier not expressed in euros; "Exprimé en " and the dossier's currency when the exercise holding
// Debut is in Monnaie, else "Converti en " and Monnaie's word.
std::string LigneMonnaie(TDateTime Debut, char Monnaie, const TTraduire& T);
// "Edition provisoire" (with that capital) when Fin is after the date of the definitive editions and after the
// start of the exercise.
std::string LigneProvisoire(TDateTime Fin, const std::string& Texte, const TTraduire& T);
// "Sld " and Fin, or, without Fin, the end of N Annees years before.
std::string TitreSolde(TDateTime Fin, TDateTime FinN, int Annees);
// "Total Gestion", followed by Separateur and "Perte " or "Bénéfice " with the amount when the management
// accounts' net balance is a debit or a credit.
std::string TitreGestion(Currency NetGestion, const std::string& Separateur, const TTraduire& T);

// (N - NM1) * 100 / NM1 as a percentage ("N/S" beyond 1000); nothing when NM1 is zero.
std::string PourcentageEcart(Currency N, Currency NM1);

// The report of a print: named, titled, in Arial 8, printing nothing without rows unless SiVide, Avant run before
// each print; its page header band "QRBandEntete" returned.
TQRCustomBand& PreparerRapport(TQuickRep& Rapport, const std::string& Nom, const std::string& Titre,
                               std::function<void()> Avant, bool SiVide = false);

// The heading's first lines of a print by account (the band 35 mm high): the dossier on the left, the currency
// on the right, the title below in bold, centred; filled before each print with the dossier, the currency of
// the period starting Debut in Monnaie, and "Du <Debut> au <Fin>" in the label "QRLabelPeriode". The title's
// label returned.
TQRLabel& EnteteDossierBalance(TQRCustomBand& Entete);
void RemplirEnteteDossierBalance(TQRCustomBand& Entete, TDateTime Debut, TDateTime Fin, char Monnaie, const TTraduire& T);

// A block of the summary: its title and its one or two lines of amounts.
struct TBlocTotal {
  TQRLabel* Titre;
  std::vector<TQRLabel*> L1, L2;
};

// What every trial-balance print holds: its report, and the translation of its texts in the form's context and
// language (both the form's, read at each translation).
class TRapportBalance {
public:
  TQuickRep& Rapport() { return FRapport; }

protected:
  TRapportBalance(const std::string& Contexte, const int32_t& Langue) : FContexte(Contexte), FLangue(Langue) {}
  std::string T(const std::string& Texte) const;

  const std::string& FContexte;
  const int32_t& FLangue;
  TQuickRep FRapport;
};

// The printables the cumulative columns hide (Cumulatifs) and those that move when they are hidden, each with its
// place with them and without them (Places).
struct TColonnesCumulees {
  struct TPlace {
    TQRPrintable* Element;
    double X, L, XSansCumul, LSansCumul;
  };
  std::vector<TQRPrintable*> Cumulatifs;
  std::vector<TPlace> Places;
  // The cumulative columns shown (Cumul) or hidden, the moving printables at their place.
  void Placer(bool Cumul) const;
};

// The one form F of a print the process keeps, made on first use.
template <class F>
F& FormeUnique() {
  static F instance;
  return instance;
}

// Amounts: nothing for zero, or "0,00".
std::string MontantSansZero(Currency Valeur);
std::string MontantAvecZero(Currency Valeur);

}  // namespace kel::balances
