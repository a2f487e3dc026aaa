// TORIGenerationChoixEcr: what the loans' and the leasing generators of the mass generation share: Preparer (the
// generator's) makes the entry choice over the run's tables and the entry generator over the back-end's temporary
// tables, starts its run and shows the choice in preparation mode through AfficherChoix (its OK generates nothing
// itself); Generer then writes what was chosen, without preview, under the function code, and deletes the entries
// they replace once the new ones are in. The result, its messages for the control's report, belongs to the caller.
#pragma once

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TAttente;
class TFormAsChoixEcriture;

class TORIGenerationChoixEcr : public TORIGenerationEcr {
public:
  ~TORIGenerationChoixEcr() override;

  // Called once after Preparer: "Il n'y a pas d'écriture à générer !" when nothing was confirmed.
  std::unique_ptr<TORIGenRetour> Generer();

  // The user confirmed the choice.
  bool EcritureAGenerer = false;
  // The choice dialog of the run (null before Preparer and after Generer).
  TFormAsChoixEcriture* FormAsChoixEcritureInterne() const { return FChoix.get(); }

protected:
  TORIGenerationChoixEcr(bool SaisieAnaAuto, const char* FctCode);

  // The generator of several entries over the back-end's tables NumTableTmp, with the dossier's analytic setting.
  void CreerGenerateur(const std::string& NumTableTmp, const std::string& SousTitre);
  // The choice in preparation mode under the titles of its year-end box and of its window; EcritureAGenerer.
  bool AfficherChoix(const char* TitreFinAnnee, const char* TitreFenetre);

  // The run's deletion of the entries replaced, and the count its wait window shows.
  virtual int NombreRemplacees() const = 0;
  virtual void SupprimerRemplacees(TAttente* Attente) = 0;
  // The run made by Preparer, and freed before the generator and the choice it works on.
  virtual bool RunCree() const = 0;
  virtual void LibererRun() = 0;

  std::unique_ptr<TFormAsChoixEcriture> FChoix;
  std::unique_ptr<TGenererEcritureAssistant> FGenEcr;

private:
  const char* FFctCode;
};

}  // namespace kel
