// The two preparation prints of a return as registered editions, made by class name for the batch and annual-
// file prints: the recap of the VAT to declare of the whole exercise, deductible (TIQRTVA_Decompte_Ded) or
// collected (TIQRTVA_Decompte_Coll), and the intra-community acquisitions of the whole exercise, centralised
// (TIQRTVA_IntraCom). Preparer builds the forms through the edition's own form registry and fills them
// silently; Executer records the report's pages, none when there is nothing to print; Liberer destroys the
// forms. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/IntegrationPages.h"
#include "reports/U_MoteurImpression.h"
#include "ui/qt/TKELCreerFiches.h"

#include "vat/common/TypesTVA.h"

namespace kel {

class TFormSelectEdRecapDecompteTVADecla;
class TFormSelectEdPrepDeclaTVA;
class TFormTVADetailEncais;
class TFormAssistantTVA;
class TFormRecapCerfaTVA;
class TFormSelectEditionControleTVA;
class TQuickRep;

// What the three share: the pages recorded from the report once filled.
class TIQRTVA : public TIntegrationRapport {
public:
  using TIntegrationRapport::TIntegrationRapport;
  ~TIQRTVA() override;
  void Executer() override;
  void Liberer() override;
  virtual TQuickRep& QuickRep() const = 0;

protected:
  TQuickRep& RapportEdition() const override { return QuickRep(); }
  TKELCreerFiches FFiches;
  bool FLignes = false;
};

class TIQRTVA_Decompte : public TIQRTVA {
public:
  using TIQRTVA::TIQRTVA;
  ~TIQRTVA_Decompte() override;
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() const override;

protected:
  // Collected (true) or deductible.
  virtual bool Collectee() const = 0;

private:
  TFormSelectEdRecapDecompteTVADecla* FSelection = nullptr;
};

class TIQRTVA_Decompte_Ded : public TIQRTVA_Decompte {
public:
  explicit TIQRTVA_Decompte_Ded(std::string Lib = "", bool IntegrerListe = false)
      : TIQRTVA_Decompte(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRTVA_Decompte_Ded"; }

protected:
  bool Collectee() const override { return false; }
};

class TIQRTVA_Decompte_Coll : public TIQRTVA_Decompte {
public:
  explicit TIQRTVA_Decompte_Coll(std::string Lib = "", bool IntegrerListe = false)
      : TIQRTVA_Decompte(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRTVA_Decompte_Coll"; }

protected:
  bool Collectee() const override { return true; }
};

class TIQRTVA_IntraCom : public TIQRTVA {
public:
  explicit TIQRTVA_IntraCom(std::string Lib = "", bool IntegrerListe = false) : TIQRTVA(std::move(Lib), IntegrerListe) {}
  ~TIQRTVA_IntraCom() override;
  std::string ClassName() const override { return "TIQRTVA_IntraCom"; }
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() const override;

private:
  TFormSelectEdPrepDeclaTVA* FSelection = nullptr;
};

// The detail print of the cash-basis VAT splits, receipts or payments side: every split of the dossier, no period
// line, journals "" to "ZZZZ".
class TIQREditionDetailEncaisTVA : public TIQRTVA {
public:
  explicit TIQREditionDetailEncaisTVA(std::string Lib = "", bool IntegrerListe = false)
      : TIQRTVA(std::move(Lib), IntegrerListe) {}
  ~TIQREditionDetailEncaisTVA() override;
  std::string ClassName() const override { return "TIQREditionDetailEncaisTVA"; }
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() const override;

protected:
  virtual TColDed Cote() const { return TColDed::cdCollectee; }

private:
  TFormTVADetailEncais* FSelection = nullptr;
};

class TIQREditionDetailDecaisTVA : public TIQREditionDetailEncaisTVA {
public:
  using TIQREditionDetailEncaisTVA::TIQREditionDetailEncaisTVA;
  std::string ClassName() const override { return "TIQREditionDetailDecaisTVA"; }

protected:
  TColDed Cote() const override { return TColDed::cdDeductible; }
};

// Registers the classes by name; the program and the tests call it at start-up, once is enough.
void EnregistrerEditionsTVA();

// The recap of the returns of the assistant's list under the "Révision" filter; printed even when the list is
// empty (its headers alone).
class TIQRRecapCerfaTVA : public TIQRTVA {
public:
  explicit TIQRRecapCerfaTVA(std::string Lib = "", bool IntegrerListe = false) : TIQRTVA(std::move(Lib), IntegrerListe) {}
  ~TIQRRecapCerfaTVA() override;
  std::string ClassName() const override { return "TIQRRecapCerfaTVA"; }
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() const override;

private:
  TFormAssistantTVA* FAssistant = nullptr;
  TFormRecapCerfaTVA* FRecap = nullptr;
};

// The VAT control prints up to the revision date: the analysis is run first, then the selection window's print is
// filled over the whole code range of one side. TIQRTVA_Ctrl: the consistency print (inventory entries kept or left
// out); TIQRTVA_BaseHT: the pre-tax recap.
class TIQRTVA_ControleTVA : public TIQRTVA {
public:
  using TIQRTVA::TIQRTVA;
  ~TIQRTVA_ControleTVA() override;
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() const override;

protected:
  virtual bool Recap() const = 0;
  virtual bool Deductible() const = 0;
  virtual bool EviterEcrInv() const { return false; }

private:
  TFormSelectEditionControleTVA* FSelection = nullptr;
};

class TIQRTVA_Ctrl : public TIQRTVA_ControleTVA {
public:
  using TIQRTVA_ControleTVA::TIQRTVA_ControleTVA;

protected:
  bool Recap() const override { return false; }
};

class TIQRTVA_BaseHT : public TIQRTVA_ControleTVA {
public:
  using TIQRTVA_ControleTVA::TIQRTVA_ControleTVA;

protected:
  bool Recap() const override { return true; }
};

#define KEL_EDITION_CONTROLE_TVA(Classe, Base, Ded, Eviter)                                          \
  class Classe : public Base {                                                                      \
  public:                                                                                           \
    explicit Classe(std::string Lib = "", bool IntegrerListe = false) : Base(std::move(Lib), IntegrerListe) {} \
    std::string ClassName() const override { return #Classe; }                                     \
                                                                                                    \
  protected:                                                                                        \
    bool Deductible() const override { return Ded; }                                               \
    bool EviterEcrInv() const override { return Eviter; }                                          \
  };
KEL_EDITION_CONTROLE_TVA(TIQRTVA_BaseHT_Coll, TIQRTVA_BaseHT, false, false)
KEL_EDITION_CONTROLE_TVA(TIQRTVA_BaseHT_Ded, TIQRTVA_BaseHT, true, false)
KEL_EDITION_CONTROLE_TVA(TIQRTVA_Ctrl_Coll, TIQRTVA_Ctrl, false, false)
KEL_EDITION_CONTROLE_TVA(TIQRTVA_Ctrl_Ded, TIQRTVA_Ctrl, true, false)
KEL_EDITION_CONTROLE_TVA(TIQRTVA_Ctrl_Coll_EviterEcrInv, TIQRTVA_Ctrl, false, true)
KEL_EDITION_CONTROLE_TVA(TIQRTVA_Ctrl_Ded_EviterEcrInv, TIQRTVA_Ctrl, true, true)
#undef KEL_EDITION_CONTROLE_TVA

// A reconciliation print (collected or deductible) as a registered edition: its window made through the edition's own
// form registry and the print prepared without preview on the nature of the subclass; TForme answers LancerEdition
// and Rapport.
template <class TForme>
class TIQREditionRapprochementTVA : public TIQRTVA {
public:
  using TIQRTVA::TIQRTVA;
  ~TIQREditionRapprochementTVA() override { FFiches.DetruireFiches(); }
  void Preparer() override {
    FFiches.CreerFiche(FEdition);
    AvantEdition(*FEdition);
    FLignes = FEdition->LancerEdition(diNeant, Nature(), false);
  }
  void Liberer() override {
    TIQRTVA::Liberer();
    FFiches.DetruireFiches();
    FEdition = nullptr;
  }
  TQuickRep& QuickRep() const override {
    if (FEdition == nullptr) throw Exception(ClassName() + " : édition non préparée !");
    return FEdition->Rapport();
  }

protected:
  virtual TNatureTVA Nature() const = 0;
  // The form made ready, just before its edition is prepared.
  virtual void AvantEdition(TForme&) {}

private:
  TForme* FEdition = nullptr;
};

}  // namespace kel
