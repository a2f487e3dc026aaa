// What the revision dashboard's window and frames share: the data object the main window and the home page
// reach through ITableauDeBordRevision, the chart widget drawing a TGraphique through the report canvas, the
// waiting indicator whose visibility is a block's state, coloured labels, the layout settings read and
// written in the user's registry, and the multiple chooser of codes. Main thread.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "reports/U_Chart.h"
#include "revision/dashboard/AffichageTableauDeBord.h"
#include "revision/dashboard/TableauDeBordRevision.h"
#include "ui/qt/menucompta/FenetresRevision.h"

namespace kel {

// The dashboard data as the main window holds it.
class TTableauDeBordRevisionQt : public TTableauDeBordRevision, public ITableauDeBordRevision {
public:
  void LancerRecuperationFrameFinanciere() override { TTableauDeBordRevision::LancerRecuperationFrameFinanciere(); }
};
// The gatherer behind the interface (null when the object is not the dashboard's).
TTableauDeBordRevision* GathererDe(ITableauDeBordRevision* Donnees);

// A chart filled in code; the series are kept as given (tests read them back).
class TWidgetGraphique : public QWidget {
public:
  explicit TWidgetGraphique(const char* Nom, QWidget* Parent);
  void SetGraphique(TGraphique Graphique);
  const TGraphique& Graphique() const { return FGraphique; }
  // The chart drawn on a white picture of the widget's size (the prints' copy).
  QImage Image() const;
  // The slice of its donut under a point of the widget; -1 for none.
  int32_t SecteurSous(int32_t X, int32_t Y) const;
  // The first donut's series, to be changed in place (repainted by update()); null when none.
  TSerieGraphique* Anneau();

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TGraphique FGraphique;
};

// The spinning indicator of a block being gathered: shown while waiting.
QLabel* CreerIndicateur(const char* Nom, QWidget* Parent);
QLabel* CreerLabel(const char* Nom, QWidget* Parent, const std::string& Texte = {});
void Colorer(QLabel* Label, TColor Couleur);
void Texte(QLabel* Label, const std::string& T);
void Texte(QLabel* Label, const TTexteColore& T);
// A theme icon shown by a button or label, by its name (kept as the property "Icone").
void Icone(QWidget* Image, const char* Nom);
std::string IconeDe(const QWidget* Image);
TColor CouleurLabel(const QLabel* Label);
// The panel colour of the theme (what remains to do).
TColor CouleurFondPanneau();

// A chart widget Nom of Largeur x Hauteur pixels drawing the bars Barres, shown when Visible.
TWidgetGraphique* GraphiqueBarres(const char* Nom, QWidget* Parent, int Largeur, int Hauteur,
                                  const std::vector<TSerieGraphique>& Barres, bool Visible);

// The revision ledger opened from the dashboard on Compte (a suspense account), closing on Escape; nothing without
// an account or without the ledger installed; its refusal shown as information.
void AfficherCompteGrandLivreTableauBord(const std::string& Compte);

// Layout settings under "Software\VELTA-ROMIS\Global\Fenetres\<Cle>".
bool LireReglage(const std::string& Cle, const std::string& Nom, bool Defaut);
int32_t LireReglage(const std::string& Cle, const std::string& Nom, int32_t Defaut);
void EcrireReglage(const std::string& Cle, const std::string& Nom, bool Valeur);
void EcrireReglage(const std::string& Cle, const std::string& Nom, int32_t Valeur);

inline const char* const kCleRevisionTableauBord = "FormRevision\\FrameTableauBord";
inline const char* const kCleRevisionDetailBalance = "FormRevision\\FrameDetailBalance";
inline const char* const kCleFrameTableauBord = "FormTableauDeBordRevision\\FrameTableauBord";
inline const char* const kCleFrameIndicateur = "FormTableauDeBordRevision\\FrameIndicateurFinancier";
inline const char* const kCleFrameDetailAvancement = "FormTableauDeBordRevision\\FrameDetailAvancement";

// The multiple chooser over code/label rows (the code's field TailleCode long, the label's TailleLib), the codes
// of Coche ("A;B;") ticked at start; the ticked codes in Coche, or false when cancelled.
bool ChoisirCodesRevision(const std::vector<std::pair<std::string, std::string>>& Lignes, const std::string& Titre,
                          const char* ChampCode, int32_t TailleCode, const char* ChampLib, int32_t TailleLib,
                          std::string& Coche);

}  // namespace kel
