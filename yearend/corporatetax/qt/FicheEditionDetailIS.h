// What the corporate-tax prints share: their labels placed in 8 points, their page footer (firm, date, time, page
// number); and the detail prints of forms 2058-A and 2033-B (TFicheEditionDetailIS): the rows of the table the form
// fills read in order, the header with the dossier, the period and the column titles, each box's or line's sums
// and its footer "Total <ref>" with the amount and the retained total. Each detail print lays out its headings and
// says which rows it prints. Qt 6 Widgets, main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_QRPlacement.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QRPlacement.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

template <typename T>
T& PlacerEditionIS(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                   TAlignementTexte Alignement, bool Gras = false, int Taille = 8) {
  return qr::Placer<T>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras, Taille);
}

// The page footer band: the firm's label (returned, filled at printing; in Taille points), the date, the time and
// the page number.
TQRLabel& AjouterBasDePageIS(TQuickRep& Rapport, int Taille = 8);

// The report walks Lignes by Index: from before the first row as printing starts, when AvantImpression runs too,
// then one row a data request.
template <typename T>
void ParcourirLignesIS(TQuickRep& Rapport, const std::vector<T>& Lignes, long& Index, std::function<void()> AvantImpression) {
  Rapport.BeforePrint = [&Index, AvantImpression = std::move(AvantImpression)](TQuickRep&) {
    Index = -1;
    AvantImpression();
  };
  Rapport.OnNeedData = [&Lignes, &Index](TQuickRep&, bool& Encore) {
    ++Index;
    Encore = static_cast<size_t>(Index) < Lignes.size();
  };
}

// The header's labels filled as printing starts: the period of the work (none when null), the firm and
// " <folder> - <dossier>".
void RemplirEnteteIS(TQRLabel* Periode, TQRLabel& Cabinet, TQRLabel& Dossier);
// The detail print's table filled behind the wait window ("Patientez", "Traitement en cours..."), its bar from 0
// to Maximum, one step each time Remplir calls its Avancer (once a box).
void RemplirTableEditionAttenteIS(int Maximum, const std::function<void(const std::function<void()>& Avancer)>& Remplir);

// What a print launched to Type does with or without rows: nothing for diNeant, else the preview, or "Il n'y a
// aucune donnée à imprimer pour cette sélection." without rows; Lignes returned.
bool LancerEditionIS(TFicheBDDEdition& Fiche, TDestinationImpression Type, bool Lignes);

// An amount of the detail prints: nothing for none or zero / two decimals, none printed as zero.
std::string MontantDetailIS(Currency M);
std::string Montant2DetailIS(Currency M);

// A row of the detail table; MontantNonRenseigne for an empty amount.
struct TLigneEditionDetailIS {
  std::string IsRef, Compte, CptLib, IsLib, CodeEC;
  Currency N, MtSaisie;
};

class TFicheEditionDetailIS : public TFicheBDDEdition {
  Q_OBJECT
public:
  ~TFicheEditionDetailIS() override;

  // True when the table has rows; diNeant shows nothing, another destination "Il n'y a aucune donnée à imprimer
  // pour cette sélection." without rows, else the preview.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport; }

  // The retained total of the box or line being printed.
  Currency TotSaisie;

protected:
  // The rows of Table in the temporary base (with their IS_CODE_EC when CodeEC).
  TFicheEditionDetailIS(QWidget* Parent, const char* Nom, const char* TitreFenetre, const char* Table, bool CodeEC);
  // What is read before the rows.
  virtual void AvantLecture() {}
  // The report NomRapport titled Titre (TailleTitre points), its header band down to the column titles.
  void ConstruireEntete(const char* NomRapport, const char* Titre, int TailleTitre, double HautPeriode, double HautDossier);
  // The footer's totals under the box or line Ref.
  void AjouterTotaux(TQRCustomBand& Pied, std::shared_ptr<std::string> Ref);
  // The box's or line's heading starts: its sums reset, its ref kept for the footer; its first row (nullptr outside).
  const TLigneEditionDetailIS* DebutCase(std::string& Ref);
  // A row of the box or line added to its sums.
  void Cumuler(const TLigneEditionDetailIS& Ligne);
  // The retained amount of the current row: the entered one, else the amount.
  std::string Retenu() const;
  const TLigneEditionDetailIS* Courante() const;

  TQuickRep FRapport;
  std::vector<TLigneEditionDetailIS> FLignes;
  long FIndex = -1;
  Currency FSommeN;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;

private:
  std::string FTable;
  bool FCodeEC;
};

}  // namespace kel
