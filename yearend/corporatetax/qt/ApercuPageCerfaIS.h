// The tax-form page previews of the add-back forms 2058-A and 2033-B: one page (2033-D, 2039, ...) previewed with
// its fields computed by the booklet groupings into TMP_ETAT_PLAQ, the "#EDITEUR" marker taken off its labels, its
// dynamic fields filled ("MILLESIME" the form year), and the fields the user types into written back as
// extra-accounting values. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "dossier/context/ContexteDossier.h"

namespace kel {

class TFormPrev;
class TModificationFDP;
class TPrevisualisation;

// The panel "Millésime cerfa" of the add-back forms' windows: the form year chosen in its list (MillesimeCerfaIS),
// the hint to take the previous year for an early declaration shown while that one is chosen.
struct TPanelMillesimeCerfaIS {
  QWidget* Panel;
  QComboBox* Combo;
  QLabel* Indication;
};
TPanelMillesimeCerfaIS CreerPanelMillesimeCerfaIS(QWidget* Parent);

class TApercuPageCerfaIS {
public:
  explicit TApercuPageCerfaIS(bool Est2058A);
  ~TApercuPageCerfaIS();
  TApercuPageCerfaIS(const TApercuPageCerfaIS&) = delete;
  TApercuPageCerfaIS& operator=(const TApercuPageCerfaIS&) = delete;

  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }
  // The periods of the last preview.
  const TPeriodes& Per() const { return FPer; }

  // Layout Fichier of the form year's folder under the title Titre: its groupings computed (N and N-1), then
  // previewed with its fields open to entry.
  void PrevisualiserEtat(const std::string& Fichier, const std::string& Titre);
  // Several pages (layout, title), exercise N only, the groupings of the last page computed.
  void PrevisualiserEtats(const std::vector<std::pair<std::string, std::string>>& Pages, bool Interaction);
  // The pages of a form shown for printing (no entry): (file, title) each, a page whose file holds "_DET" fed
  // from its detail file of the form year when printed, the others' groupings computed for exercise N.
  void PrevisualiserListeEtats(const std::vector<std::pair<std::string, std::string>>& Pages);
  // A page button's instructions run by the field-action interpreter for the form year and the exercise end (the
  // detail editor's window given by the program).
  void ExecuterBouton(const std::string& Instructions);
  // A notice of the form year's folder of the statements (Fichier, "Notice2032.PDF" and the like) opened with
  // its default program, through the same interpreter ("@LANCER").
  void OuvrirNotice(const std::string& Fichier);
  // The member's result corrections 2058-ER of a group head (its page and its two detail pages, for printing):
  // false with the warning "Cerfa 2058ER non trouvé !" when its layout is missing.
  bool PrevisualiserRectificationsMembre2058ER();

  // Before a page prints: a detail page's table TMP_DET imported from its detail file.
  void ChargerPageDetail(TFormPrev& Moniteur);

private:
  // Pages (layout, title, table); the groupings of page Calcul computed for FPer.
  void Previsualiser(const std::vector<std::pair<std::string, std::string>>& Pages, const std::vector<std::string>& Tables,
                     size_t Calcul, bool Interaction);
  bool FEst2058A;
  TPeriodes FPer{};
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
};

}  // namespace kel
