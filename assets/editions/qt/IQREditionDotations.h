// The allowance statements as registered editions, created by class name for the batch and annual-file prints:
// Preparer builds, through the edition's own form registry, the statement forms and the choice window (never
// shown) and prepares the data silently for the dossier's revision date with the window's options as it holds
// them; Executer records the report's pages; Liberer destroys the forms it created. Main thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/ui/IntegrationPages.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TQuickRep;

// What the fixed-asset editions' report classes share: the forms they create in their own registry (destroyed by
// Liberer), and the pages their report gives when executed.
class TIQREditionImmo : public TIntegrationRapport {
public:
  using TIntegrationRapport::TIntegrationRapport;
  ~TIQREditionImmo() override;
  void Executer() override;
  void Liberer() override;
  virtual TQuickRep& QuickRep() = 0;

protected:
  TQuickRep& RapportEdition() const override { return const_cast<TIQREditionImmo*>(this)->QuickRep(); }
  // The report's pages, none when Lignes is false (its form holds no row).
  void ExecuterSiLignes(bool Lignes) { EnregistrerPages(Lignes); }
  // "<class> : édition non préparée !" (Exception) while the form is not made.
  void VerifierPreparee(const void* Fiche) const;

  TKELCreerFiches FFiches;
};

// An edition registered under several class names: the one it was made with is its ClassName.
class TIQREditionImmoNommee : public TIQREditionImmo {
public:
  explicit TIQREditionImmoNommee(std::string Classe) : TIQREditionImmo("", false), FClasse(std::move(Classe)) {}
  std::string ClassName() const override { return FClasse; }

private:
  std::string FClasse;
};

// An edition over a report form E made in its own registry (destroyed with the edition): no page while the
// form holds no row (ALignes), the form's report (Rapport) once made.
template <class E>
class TIQREditionFicheImmo : public TIQREditionImmo {
public:
  using TIQREditionImmo::TIQREditionImmo;
  ~TIQREditionFicheImmo() override { FFiches.DetruireFiches(); }
  void Executer() override { ExecuterSiLignes(FEdition != nullptr && ALignes(*FEdition)); }
  TQuickRep& QuickRep() override {
    VerifierPreparee(FEdition);
    return Rapport(*FEdition);
  }

protected:
  virtual bool ALignes(E& Edition) = 0;
  virtual TQuickRep& Rapport(E& Edition) = 0;

  E* FEdition = nullptr;
};

class TIQREditionDotations : public TIQREditionImmo {
public:
  explicit TIQREditionDotations(std::string Lib = "", bool IntegrerListe = false);
  ~TIQREditionDotations() override;
  std::string ClassName() const override { return "TIQREditionDotations"; }
  void Preparer() override;
  // The report of the edition's statement (the fiscal one for this base class).
  TQuickRep& QuickRep() override;

protected:
  // After the inherited preparation: the statement's table on the window's print order, its sub-break.
  void PreparerEtat(class TFormEditionDotations& Etat);
};

class TIQREditionDotationsFisSeul : public TIQREditionDotations {
public:
  using TIQREditionDotations::TIQREditionDotations;
  std::string ClassName() const override { return "TIQREditionDotationsFisSeul"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

class TIQREditionDotationsFisEco : public TIQREditionDotations {
public:
  using TIQREditionDotations::TIQREditionDotations;
  std::string ClassName() const override { return "TIQREditionDotationsFisEco"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

class TIQREditionDotationsListe : public TIQREditionDotations {
public:
  using TIQREditionDotations::TIQREditionDotations;
  std::string ClassName() const override { return "TIQREditionDotationsListe"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

// The landscape statement, the fiscal plan alone.
class TIQREditionDotationsFisSeulPaysage : public TIQREditionDotations {
public:
  using TIQREditionDotations::TIQREditionDotations;
  std::string ClassName() const override { return "TIQREditionDotationsFisSeulPaysage"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

// The landscape statement with the statement type the window holds.
class TIQREditionDotationsFisEcoPaysage : public TIQREditionDotations {
public:
  using TIQREditionDotations::TIQREditionDotations;
  std::string ClassName() const override { return "TIQREditionDotationsFisEcoPaysage"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

// Registers the fixed-asset editions' classes by name (the allowance statements, the disposals statement and
// list, the asset lists by chart number); done when the program starts, once is enough.
void EnregistrerEditionsImmo();

}  // namespace kel
