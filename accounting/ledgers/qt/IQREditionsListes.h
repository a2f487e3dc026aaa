// Ledger prints without selection window as registered editions, made by class name for the editions list:
// "TIQRGLquantites" ("Compta\Edition des Grands-livres des quantités": the quantity ledger over the current
// exercise's accounts), "TIQREditionCollectif" ("Compta\Liste des collectifs": every category, detailed) and
// "TIQRJournalTRF" ("Révision\Journal des transferts": the default criteria) and "TIQREditionTiers" ("Compta\Liste
// des tiers": the customers over their default range, every level and settlement mode).
// Preparer runs the print's preparation without any message; Executer records the report's pages (none when the
// preparation found nothing). Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/EditionTiers.h"
#include "accounting/ledgers/GrandLivreQuantites.h"
#include "accounting/ledgers/JournalTransferts.h"
#include "accounting/ledgers/ListeCollectifs.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

// What the two editions share: a preparation that says whether there is something to print, and its report.
class TIQREditionSansFenetre : public TIntegrationQR {
public:
  TIQREditionSansFenetre(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  virtual TQuickRep* Rapport() const = 0;

protected:
  virtual void Oublier() = 0;
  bool FLignes = false;

private:
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

class TIQRGLquantites : public TIQREditionSansFenetre {
public:
  static constexpr const char* NomClasse = "TIQRGLquantites";
  static constexpr const char* LibelleEdition = "Compta\\Edition des Grands-livres des quantités";
  explicit TIQRGLquantites(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  TQuickRep* Rapport() const override;

protected:
  void Oublier() override { FEdition.reset(); }

private:
  std::unique_ptr<TEditionGLQuantite> FEdition;
};

class TIQREditionCollectif : public TIQREditionSansFenetre {
public:
  static constexpr const char* NomClasse = "TIQREditionCollectif";
  static constexpr const char* LibelleEdition = "Compta\\Liste des collectifs";
  explicit TIQREditionCollectif(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  TQuickRep* Rapport() const override;

protected:
  void Oublier() override { FEdition.reset(); }

private:
  std::unique_ptr<TEditionListeCollectif> FEdition;
};

class TIQRJournalTRF : public TIQREditionSansFenetre {
public:
  static constexpr const char* NomClasse = "TIQRJournalTRF";
  static constexpr const char* LibelleEdition = "Révision\\Journal des transferts";
  explicit TIQRJournalTRF(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  TQuickRep* Rapport() const override;

protected:
  void Oublier() override { FEdition.reset(); }

private:
  std::unique_ptr<TEditionJnlTrf> FEdition;
};

class TIQREditionTiers : public TIQREditionSansFenetre {
public:
  static constexpr const char* NomClasse = "TIQREditionTiers";
  static constexpr const char* LibelleEdition = "Compta\\Liste des tiers";
  explicit TIQREditionTiers(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  TQuickRep* Rapport() const override;

protected:
  void Oublier() override { FEdition.reset(); }

private:
  std::unique_ptr<TEditionTiers> FEdition;
};

// Registers the four by their class names.
void EnregistrerEditionsListes();

}  // namespace kel
