// The tests' own accounting service: a grpc++ server on 127.0.0.1 (a free port), h2c or TLS, that runs the
// statements it receives on SQLite files (one per database name) through the data layer's SQLite
// connection, with the Jet-file engine's rewriting when it plays a "KEL" server (Jet dialect) and as they
// are when it plays a "MySQL" one; it keeps dossier files in a folder per dossier and logs every call.
//
// Forwarding mode: the statements go to a MySQL server (the tests' MariaDB), each database name being a
// schema there, so that the engine's MySQL dialect and its write queue meet a real server; the service then
// plays a "MySQL" server.
//
// Knobs, per method name ("ExecuterRequeteSelect", "Existe", ...): an error status (13 "Requête en
// erreur : ...", 14, or any code and text such as "ERREUR CACHE") for the next N calls, a delay, an answer
// body of raw bytes. SQL errors come back as status 13 "Requête en erreur : " and SQLite's message.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/remote/IServiceComptabilite.h"

namespace kel {

// A throwaway certificate authority and a server certificate it signs (for "localhost" and 127.0.0.1),
// made by the openssl command in a temporary folder, removed with the object.
class TCertificatsTest {
public:
  TCertificatsTest();
  ~TCertificatsTest();
  std::string FichierAC() const { return FDossier + "/ac.pem"; }
  std::string FichierCertificat() const { return FDossier + "/serveur.pem"; }
  std::string FichierCle() const { return FDossier + "/serveur.key"; }
  // A certificate of the same authority and key, for another host name only.
  std::string FichierCertificatAutreNom() const { return FDossier + "/autre-nom.pem"; }
  // Another authority, which signed nothing of this server.
  std::string FichierAutreAC() const { return FDossier + "/autre-ac.pem"; }

private:
  std::string FDossier;
};

// One call as the service received it.
struct TAppelRecu {
  std::string Chemin;         // the HTTP/2 path
  std::string Methode;        // its last segment
  std::string Autorisation;   // the "authorization" header, empty when none
  std::string UserAgent;
  std::vector<std::string> Requetes;  // the statements it carried ("Ordre:statement" for block orders)
  TParametresConnexion ParamConnexion;
};

class TServiceComptabiliteTest {
public:
  struct TOptions {
    const TCertificatsTest* Certificats = nullptr;  // TLS when set
    TTypeMoteur TypeMoteur = TTypeMoteur::KEL;
    bool CertificatAutreNom = false;  // TLS with the certificate of another host name
    int Port = 0;                     // 0: a free port
    // Forwarding to a MySQL server. Prefixe goes before every database name (a test's own schemas, dropped
    // with the service); without one the schemas are the server's as they are (an installation's) and stay.
    // Schemas maps database names (letter case ignored) to schemas of their own, as a service knows where
    // a firm's databases live; the other names take Prefixe.
    struct TServeurMySQL {
      std::string Hote, Utilisateur, MotDePasse, Prefixe;
      int Port = 0;
      std::map<std::string, std::string> Schemas{};
    };
    std::optional<TServeurMySQL> MySQL{};
  };
  explicit TServiceComptabiliteTest(TOptions Options);
  ~TServiceComptabiliteTest();

  int Port() const;
  // "http://127.0.0.1:PORT" or "https://localhost:PORT", with Chemin appended.
  std::string Adresse(const std::string& Chemin = "/compta") const;
  // Stops the server (calls in flight end first). Its port stays taken, by nobody listening, until the object
  // goes: a client finds the service gone, never another program's service on the same port.
  void Arreter();

  // A call handed to the service in-process, without a transport (so without headers), served as a gRPC call
  // is: its method's settings, delay and log included. Chemin is the call's path, its last segment the method.
  // Code: 0 with the answer's bytes, a gRPC status code with its message, or -1 once the service is stopped.
  struct TReponseDirecte {
    int Code = 0;
    std::string Message, Octets;
  };
  TReponseDirecte AppelerDirectement(const std::string& Chemin, const std::string& Octets);

  // The next Fois calls of Methode answer Code and Message (Fois < 0: every call).
  void DefinirStatut(const std::string& Methode, int Code, const std::string& Message, int Fois = -1);
  void DefinirDelai(const std::string& Methode, int Ms);
  // Called with the method's name as each call arrives, before its delay (on the call's thread); null: none.
  void SurArrivee(std::function<void(const std::string& Methode)> Rappel);
  void DefinirReponseBrute(const std::string& Methode, const std::string& Octets);
  // Answers of Methode compressed with gzip (the frame flagged 1).
  void DefinirCompression(const std::string& Methode);
  // Removes every setting; calls held by a delay are let go at once.
  void RetirerReglages();

  // The log holds a call once answered; AppelsRecus counts the calls of a method as they arrive, before
  // any delay, so that a test can tell a call is in flight.
  std::vector<TAppelRecu> Journal() const;
  int AppelsRecus(const std::string& Methode) const;
  void ViderJournal();
  // Runs a statement on the server side (tables are made here: the client refuses CREATE TABLE); in the
  // forwarding mode the schema is made first when missing.
  void ExecuterLocalement(const std::string& NomBDD, const std::string& Requete);
  std::string DossierFichiers() const;

  struct TImpl;

private:
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace kel
