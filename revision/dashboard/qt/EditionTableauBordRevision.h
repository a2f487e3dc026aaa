// The revision dashboard printed on three landscape pages: the review's progress (page 1), the financial
// indicators and equity (page 2), the charges and products charts of N and N-1 (page 3). The pages compute
// nothing: page 1 takes what the global progress view handed it, pages 2 and 3 copy the financial view's labels
// and charts by name (PreparerDonneesEdition). Each page is also a registered report edition
// (TIQRTableauBordRevision, 2, 3) that a batch of prints makes by name: it makes the dashboard window, hidden,
// when there is none and has it load what the page needs. Main thread.
#pragma once

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"

namespace kel {

class TFormTableauDeBordRevision;
struct TDonneesEditionAvancement;

// What the three pages share: the report, its header (title, dossier, period) and footer (firm, page, date).
class TEditionTableauBordRevisionBase {
public:
  explicit TEditionTableauBordRevisionBase(int Page);
  virtual ~TEditionTableauBordRevisionBase() = default;
  TEditionTableauBordRevisionBase(const TEditionTableauBordRevisionBase&) = delete;
  TEditionTableauBordRevisionBase& operator=(const TEditionTableauBordRevisionBase&) = delete;

  std::string DebutSelection, FinSelection, DossierEnCours;
  TQuickRep QuickRepTableauBord;
  // A printable of the report by name (null when none).
  TQRLabel* Label(const std::string& Nom) const;
  TQRImage* Image(const std::string& Nom) const;

protected:
  TQRBand* FDetail = nullptr;
  TQRLabel& Libelle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte, double Gauche, double Haut,
                    double Largeur, int32_t Taille = 9, TColor Couleur = clBlack);
  TQRImage& Cadre(const std::string& Nom, double Gauche, double Haut, double Largeur, double Hauteur);
  virtual void AvantImpression() {}

private:
  std::vector<TQRCustomBand*> FBandes;
};

// Page 1: its values show "0" until the global progress view fills them.
class TFormEditionTableauBordRevision : public TEditionTableauBordRevisionBase {
public:
  TFormEditionTableauBordRevision();
  std::string JournauxMvt = "0", NbCptMvt = "0", NoteCompte = "0", NoteCalcul = "0", NoteSynthese = "0", NoteCycle = "0",
              CtrlCoherence1 = "0", CtrlCoherence2 = "0", GuideRev1 = "0", GuideRev2 = "0", ResteEcr1 = "0", ResteEcr2 = "0",
              ResteAcqui1 = "0", ResteAcqui2 = "0", PtsSuspens = "0", CptAttente = "0";
  QImage BitMapGuideRev, BitMapCtrlCoherence, BitMapEcriture, BitMapAcquisitions;
  // The figures and pictures the view handed over.
  void Remplir(const TDonneesEditionAvancement& D);

protected:
  void AvantImpression() override;
};

// Page 2: the financial figures.
class TFormEditionTableauBordRevision_P2 : public TEditionTableauBordRevisionBase {
public:
  TFormEditionTableauBordRevision_P2();
  // The financial view's curve and labels copied; the view is loaded first when the window has none.
  void PreparerDonneesEdition(TFormTableauDeBordRevision& Fenetre);
  // The 45 value labels, in the page's order.
  static const std::vector<std::string>& NomsValeurs();
};

// Page 3: the eight charges and products charts.
class TFormEditionTableauBordRevision_P3 : public TEditionTableauBordRevisionBase {
public:
  TFormEditionTableauBordRevision_P3();
  void PreparerDonneesEdition(TFormTableauDeBordRevision& Fenetre);
};

// The PNG bytes of a picture (empty for an empty picture).
std::string OctetsPNG(const QImage& Image);

// The editions registered by name.
class TIQRTableauBordRevisionBase : public TIntegrationQR {
public:
  using TIntegrationQR::TIntegrationQR;
  void Executer() override;
  void Liberer() override { FPages.clear(); }
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override { return FPages.at(static_cast<size_t>(Numero - 1)); }
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override { return "Tableau de bord"; }
  void Preparer() override;
  // The page's report (the dashboard window made by Preparer).
  TQuickRep* QuickRep() const;

protected:
  virtual int Page() const = 0;

private:
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};
class TIQRTableauBordRevision : public TIQRTableauBordRevisionBase {
public:
  explicit TIQRTableauBordRevision(std::string Lib = "", bool IntegrerListe = false) : TIQRTableauBordRevisionBase(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRTableauBordRevision"; }

protected:
  int Page() const override { return 1; }
};
class TIQRTableauBordRevision2 : public TIQRTableauBordRevisionBase {
public:
  explicit TIQRTableauBordRevision2(std::string Lib = "", bool IntegrerListe = false) : TIQRTableauBordRevisionBase(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRTableauBordRevision2"; }

protected:
  int Page() const override { return 2; }
};
class TIQRTableauBordRevision3 : public TIQRTableauBordRevisionBase {
public:
  explicit TIQRTableauBordRevision3(std::string Lib = "", bool IntegrerListe = false) : TIQRTableauBordRevisionBase(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRTableauBordRevision3"; }

protected:
  int Page() const override { return 3; }
};

void EnregistrerEditionsTableauBordRevision();

}  // namespace kel
