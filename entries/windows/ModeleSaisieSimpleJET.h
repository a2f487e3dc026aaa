// The simple-entry model over the open dossier: its four tables loaded from DB_D_COMPTA, the payment plans
// from DB_C_COMPTA, the dates and settings from the dossier's settings, the stored bank/cash entries, and the
// postings handed to TGestionGenerationEcritureSimple. Every value from the dossier or the user reaches SQL as
// a parameter; dates are compared as dates (no engine-dependent date text), and the slip transfer text of a
// stored entry is built from the typed columns of its lines, so that a label holding "<", "#" or "~" comes back
// whole. Query errors of the data layer pass on to the caller.
#pragma once

#include "entries/windows/ModeleSaisieSimple.h"

namespace kel {

class TModeleSaisieSimpleJET : public TModeleSaisieSimple {
public:
  void CreerTableJournal() override;
  void CreerTableComptesTiers() override;
  void CreerTableComptesHT() override;
  void CreerTableTVA() override;
  void AjouterCompte(const std::string& CptCode, const std::string& CptLib) override;
  TEcheancePlan RecupererEcheance(const std::string& CodePlan) override;
  std::string RecupererLibelleMasqueSaisie(const std::string& CptLib) override;
  std::unique_ptr<TMemTable> RecupererDerniereEcritureAV() override;
  std::unique_ptr<TMemTable> RecupererMasqueSaisieAV() override;
  std::string ValiderEcritureAV(TEcritureAchatVente& EcritureAV) override;
  std::string RecupererListeEcrCodeTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois) override;
  std::string RecupererEcritureTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois) override;
  std::string RecupererLignesEcritureTreso(int32_t EcrCode) override;
  void ValiderEcritureTresorerie(TEcritureTresorerie& Ecriture, std::string& Result) override;
  TDateTime DateDebutExerciceN() override;
  TDateTime DateFinExerciceNP1() override;
  TDateTime DateEditionDefinitive() override;
  TDateTime DateBlocageComptaEntreprise() override;
  bool ParametreGestionTVA() override;
  bool ParametreGestionEcheance() override;
  TDateTime DateDerniereEcritureSurJournal() override;
  Currency RecupererSoldeJournal(const std::string& JnlCode, int32_t Annee, int32_t Mois) override;
  bool VerifDateComptaEntreprise() override;

  // The greatest entry code of that journal and period; -1 when none.
  static int32_t DernierEcrCode(const std::string& CodeJournal, int32_t Annee, int32_t Mois);
};

}  // namespace kel
