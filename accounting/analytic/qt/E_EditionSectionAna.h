// The section list prints' forms: the hierarchical tree (TFormEditionSectionAna, right "CPAN") and the list by
// level of a non-hierarchical dossier (TFormEditionSectionAnaNonHierarchique), each previewing its report
// (EditionSectionsAna.h); and the hierarchical one as a registered edition "TIQRSectionAnalytique", made by
// class name for the batch and annual-file prints. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/EditionSectionsAna.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/IntegrationPages.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

class QBoxLayout;
class QDialog;
class QPushButton;

namespace kel {

// The last line of an analytic selection window, right-aligned: the preview "&Aperçu" (its object named
// NomApercu), the print "&Imprimer..." and "&Fermer", which closes the window (mrCancel).
struct TBoutonsEditionAna {
  QPushButton* Apercu;
  TBoutonImprimer* Imprimer;
  QPushButton* Fermer;
};
TBoutonsEditionAna BoutonsEditionAna(QDialog& Fenetre, QBoxLayout& Principal, const char* NomApercu);
// The print button prints the report of the print form that Preparer readies; nothing when it gives none (a
// step failed).
template <class F>
void ImprimerEditionPreparee(TBoutonImprimer& Bouton, F Preparer) {
  Bouton.AvantImpression = [Preparer](TBoutonImprimer& B, bool& Imprimer) {
    auto* edition = Preparer();
    Imprimer = edition != nullptr;
    B.QuickReport = edition != nullptr ? &edition->Rapport() : nullptr;
  };
}

// The launch the analytic print forms share once their report has read the rows: diNeant only tells whether
// there are any; otherwise the preview, or "Il n'y a aucune donnée à imprimer pour cette sélection." without
// any. Whether there are any.
bool LancerEditionAna(TFicheBDDEdition& Fiche, bool Lignes, TDestinationImpression TypeLancement);

// The print form of an analytic report over its work table, by section or by account (R, a TRapportAna
// reading the selection S); its preview's button "Export au format CSV" writes the report as the spreadsheet
// file on the desktop.
template <class R, class S>
class TFormEditionRapportAna : public TFicheBDDEdition {
public:
  // The work table read for the selection. diNeant: whether it has rows; otherwise the preview, or "Il n'y a
  // aucune donnée à imprimer pour cette sélection." without any.
  bool LancerEdition(const S& Selection, TDestinationImpression TypeLancement) {
    return LancerEditionAna(*this, FRapport.Lire(Selection), TypeLancement);
  }
  TQuickRep& Rapport() { return FRapport.QuickRep(); }
  R& Etat() { return FRapport; }
  TGestionBoutonPrevGen BoutonsPrev;

protected:
  TFormEditionRapportAna(bool ParSection, const char* Nom, const char* Titre, const char* Code, QWidget* Parent)
      : TFicheBDDEdition(Parent), FRapport(ParSection) {
    setObjectName(Nom);
    setWindowTitle(Titre);
    FctCode = Code;
    DefinirQuickRep(FRapport.QuickRep());
    BoutonsPrev.HintBouton[0] = "Export au format CSV";
    BoutonsPrev.SurClickBouton[0] = [this] { FRapport.ExporterCSV(); };
    GestionBoutonPrev = &BoutonsPrev;
  }

private:
  R FRapport;
};

class TFormEditionSectionAnaBase : public TFicheBDDEdition {
  Q_OBJECT
public:
  TFormEditionSectionAnaBase(bool Hierarchique, QWidget* Parent);
  // The sections read again. diNeant: whether there are any; otherwise the preview, or "Il n'y a aucune donnée
  // à imprimer pour cette sélection." without any. Whether there are any.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport.QuickRep(); }

private:
  TRapportSectionsAna FRapport;
};

class TFormEditionSectionAna : public TFormEditionSectionAnaBase {
  Q_OBJECT
public:
  explicit TFormEditionSectionAna(QWidget* Parent = nullptr);
};

class TFormEditionSectionAnaNonHierarchique : public TFormEditionSectionAnaBase {
  Q_OBJECT
public:
  explicit TFormEditionSectionAnaNonHierarchique(QWidget* Parent = nullptr);
};

// What the analytic registered editions share: the pages of the prepared report when it has rows.
class TIQRAnalytique : public TIntegrationPages {
public:
  using TIntegrationPages::TIntegrationPages;
  // The prepared form's report; Exception before Preparer.
  virtual TQuickRep& QuickRep() const = 0;

protected:
  TQuickRep* RapportPrepare() const override { return &QuickRep(); }
};

class TIQRSectionAnalytique : public TIQRAnalytique {
public:
  explicit TIQRSectionAnalytique(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRSectionAnalytique() override;
  std::string ClassName() const override { return "TIQRSectionAnalytique"; }
  void Preparer() override;
  std::string TitreEdition() const override { return "Edition des sections analytiques"; }
  TQuickRep& QuickRep() const override;

private:
  TFormEditionSectionAna* FFiche = nullptr;
};

// A registered edition made by a selection window never shown, in the order by section or by account: the
// window's PreparerSansAffichage builds and reads, its print form of that order holds the report.
template <class TFenetre>
class TIQRFenetreAna : public TIQRAnalytique {
public:
  explicit TIQRFenetreAna(bool ParSection) : TIQRAnalytique("", false), FParSection(ParSection) {}
  ~TIQRFenetreAna() override { FFiches.DetruireFiches(); }
  void Preparer() override {
    FFiches.CreerFiche(FFenetre);
    FLignes = FFenetre->PreparerSansAffichage(FParSection);
  }
  TQuickRep& QuickRep() const override {
    if (FFenetre == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
    return FFenetre->Edition(FParSection).Rapport();
  }

protected:
  bool FParSection;
  TFenetre* FFenetre = nullptr;
};

// Registers the analytic editions by class name; the program's window start-up calls it.
void EnregistrerEditionsAnalytiques();

}  // namespace kel
