// What start-up and the database initialisation ask of the suite's client component beyond the link
// objects of platformlink/U_DialogueQuibClient.h: the ERP link that deciphers a parent program's connection
// text, and the firm-client database services of the connection object (login, dossier record, the
// dossier's environment, schema catch-up).
//
// The component does not exist on Linux: no link object is made, and every caller takes its
// absent-component path. The connection object is the one CreerDialogueQuibClient(TIConnexion) makes; it
// serves these callers when it also implements TIConnexionDossier. The ERP link has a maker of its own
// (DefinirFabriqueLiaisonERP), empty by default. Makers are process-wide, installed at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

// A deciphered connection text: who logs in where, and which dossier to open.
struct TKELChaineCnxAES128 {
  std::string Login;
  std::string MotDePasse;
  std::string Serveur;
  std::string BDD;
  std::string CodeDossier;
};

// The ERP link: deciphers a connection text; false on failure, the reason in the error texts.
class TKELERPBase : public TDialogueQuibClient {
public:
  virtual bool DecrypterChaineConnexion(const std::string& Valeur, const std::string& Cle,
                                        TKELChaineCnxAES128& Enreg) = 0;
  virtual bool DecrypterChaineConnexionSansCle(const std::string& Valeur, TKELChaineCnxAES128& Enreg) = 0;
  // The enciphered connection text handed to sibling programs (password given in the scrambled form);
  // empty from a link that cannot encipher.
  virtual std::string CrypterChaineConnexion(const std::string& Login, const std::string& MotDePasse,
                                             const std::string& Serveur, const std::string& BDD,
                                             const std::string& CodeDossier) {
    (void)Login, (void)MotDePasse, (void)Serveur, (void)BDD, (void)CodeDossier;
    return {};
  }
};

// A dossier record of the firm-client database; an unknown dossier has an empty Code.
struct TypeIDossier {
  std::string Code;
  std::string CodeCompta;
  std::string CodePaie;
};

// The environment a dossier belongs to.
struct TypeIEnvironnementDossier {
  std::string CodeCabinetCompta;
  std::string CodeCabinetPaie;
  std::string NumeroEnvironnement;
};

// The connection object's services to the firm-client database.
class TIConnexionDossier : public TIConnexionBase {
public:
  virtual bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Base,
                         const std::string& Serveur) = 0;
  virtual TypeIDossier GetDossier(const std::string& CodeDossier) = 0;
  virtual TypeIEnvironnementDossier RecupererEnvironnementParDossier(const std::string& CodeDossier, int Option) = 0;
  // Schema catch-up of a MySQL server (after ConnectMaintenance).
  virtual bool MajNecessaire(const std::string& Schema, const std::string& FichierDescription) = 0;
  virtual bool MettreAJourBaseSQL(const std::string& Schema, const std::string& FichierDescription) = 0;
};

// A new connection object with these services, null when the component is absent. The caller owns it.
std::unique_ptr<TIConnexionDossier> CreerConnexionDossier();

// A new ERP link, null when the component is absent. The caller owns it.
std::unique_ptr<TKELERPBase> CreerLiaisonERP();
// Installs the maker of ERP links (an empty maker: none is made).
void DefinirFabriqueLiaisonERP(std::function<std::unique_ptr<TKELERPBase>()> Fabrique);

}  // namespace kel
