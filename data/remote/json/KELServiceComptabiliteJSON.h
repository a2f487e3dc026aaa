// The JSON form of the accounting service's requests and answers: request bodies with their keys in the
// service's order (texts marked for encryption go through Crypter unless the request's TBase.Fiddler is set),
// and the answers read back into the shared records. The client writes requests and reads answers; the tests'
// peer does the reverse with the same keys.
#pragma once

#include <functional>
#include <string>

#include "data/remote/IServiceComptabilite.h"

namespace kel::json_service {

// Enciphers one text (identity in clear mode).
using TCrypter = std::function<std::string(const std::string&)>;

// The request object: "Db"(E), "Dbr", "Rq"(E), "Ric", "Tb"(E), "Cai" when not empty, "Fiddler": true when set.
// Db and Tb are taken as given (the callers empty them where the operation sends none). DbDejaChiffre: Db is
// already the enciphered name (the timing operation).
std::string ObjetRequete(const TRequeteBdd& Requete, bool Ric, const TCrypter& Crypter, bool DbDejaChiffre = false);
// [{"Od": order name, "Rq": the request object as a JSON text}, ...]
std::string CorpsBloc(const TListeBlocDeTransaction& Liste, const TCrypter& Crypter);
std::string CorpsExist(const TBase& Base, const TCrypter& Crypter);
std::string CorpsOuvrirConnexion(const TOuvertureConnexion& Ouverture, const TCrypter& Crypter);
// DbConnexion: the database name as enciphered at connection time, or in clear with Fiddler.
std::string CorpsSynchroFermeture(const TFermetureDossier& Fermeture, const std::string& DbConnexion,
                                  const TCrypter& Crypter);
// A size text that is not an integer raises TKELDALException.
std::string CorpsSynchroOuverture(const TOuvertureDossier& Ouverture, const std::string& DbConnexion,
                                  const TCrypter& Crypter);
std::string CorpsSynchroRecuperation(const TContenuFichier& Fichier, const std::string& DbConnexion,
                                     const TCrypter& Crypter);

// "Update", "Delete", "Insert", "Requete"; "" for any other order.
std::string NomOrdre(TTypeOrdre Ordre);

// The character a one-letter escape of a JSON text stands for ('n' gives '\n', '"' gives '"', ...); '\0' for
// any other letter ('u' among them).
char CaractereEchappe(char Lettre);

// Answers. Integers come as text: blank or unreadable counts as 0.
int32_t LireEntier(const std::string& Reponse);
uint64_t LireEntierNonSigne(const std::string& Reponse);
// True only for the integer 1.
bool LireExiste(const std::string& Reponse);
// Keys without regard to case. An unreadable answer raises TKELDALException.
TMoteur LireMoteur(const std::string& Reponse);
TResultatSelect LireSelect(const std::string& Reponse);
// Keys exactly as given.
TResultatsSynchroOuvertureDossier LireSynchroOuverture(const std::string& Reponse);
TContenuFichier LireContenuFichier(const std::string& Reponse);

// The answer forms, for the tests' peer.
std::string EcrireMoteur(const TMoteur& Moteur);
std::string EcrireSelect(const TResultatSelect& Resultat);
std::string EcrireSynchroOuverture(const TResultatsSynchroOuvertureDossier& Resultat);
std::string EcrireContenuFichier(const TContenuFichier& Fichier);

}  // namespace kel::json_service
