// The run report and the message sink of the batch program (see the header).
#include "integration/U_RapportTraitement.h"

#include "ui/KELModal.h"

namespace kel {

namespace {

std::unique_ptr<TKELLogHorodatage>& Rapport() {
  static std::unique_ptr<TKELLogHorodatage> rapport;
  return rapport;
}

// The batch runner's answer (Cancel at once, with its line in the error report), and the same line in the
// run report, where the person reading the run looks for why a window's step did nothing.
class TExecuteurModalRapport : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    EcrireRapport("Fenêtre \"" + Forme.NomForme() + "\" non affichée (exécution sans opérateur) : Annuler");
    return FBatch.Executer(Forme);
  }
  bool AvecOperateur() const override { return false; }

private:
  TExecuteurModalBatch FBatch;
};

}  // namespace

TKELLogHorodatage* RapportTraitement() { return Rapport().get(); }

void EcrireRapport(const std::string& Texte) {
  if (TKELLogHorodatage* rapport = RapportTraitement()) rapport->Ecrire(Texte);
}

void EcrireMessageJournal(const std::string& Message, TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      EcrireRapport(PrefixeAvertissement + Message);
      break;
    case mtError:
      EcrireRapport(PrefixeErreur + Message);
      break;
    default:
      EcrireRapport(Message);
      break;
  }
}

TSessionRapport::TSessionRapport(const std::string& FichierLog) {
  Rapport() = std::make_unique<TKELLogHorodatage>(FichierLog);
  KelMessageDlg::DefinirRedirectionMessages(&EcrireMessageJournal);
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalRapport>());
}

TSessionRapport::~TSessionRapport() {
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KELModal::DefinirExecuteur(nullptr);
  Rapport().reset();
}

}  // namespace kel
