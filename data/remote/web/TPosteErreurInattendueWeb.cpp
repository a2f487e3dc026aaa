/*
 * Turns a report into one blocking HTTP POST and folds each outcome into a TReponse. Poster first
 * cuts the address into scheme, host, port and path, then loads them into a TWebPostService made
 * for this call, closed after use. Statut holds the HTTP status, or -1 when no exchange took
 * place, and Texte holds the answer or the reason of the failure.
 */
#include "data/remote/web/TPosteErreurInattendueWeb.h"

#include <exception>

#include "data/remote/web/TWebPostService.h"

namespace kel {

namespace {

struct TAdressePosteEI {
  bool Https = true;
  std::string Serveur;
  // 0 when the address names no port, which leaves the port out of the address sent.
  int Port = 0;
  std::string Action;
};

// False for anything but an http(s) address with a host and, when present, a port from 1 to 65535.
bool LireAdressePosteEI(const std::string& Adresse, TAdressePosteEI& Resultat) {
  std::string reste;
  if (Adresse.rfind("https://", 0) == 0) {
    Resultat.Https = true;
    reste = Adresse.substr(8);
  } else if (Adresse.rfind("http://", 0) == 0) {
    Resultat.Https = false;
    reste = Adresse.substr(7);
  } else {
    return false;
  }
  const size_t barre = reste.find('/');
  std::string hote = reste.substr(0, barre);
  Resultat.Action = barre == std::string::npos ? std::string() : reste.substr(barre + 1);
  const size_t deuxPoints = hote.rfind(':');
  if (deuxPoints != std::string::npos) {
    const std::string port = hote.substr(deuxPoints + 1);
    // Digits only and at most five of them, so that stoi can neither throw nor overflow.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    Resultat.Port = std::stoi(port);
    if (Resultat.Port < 1 || Resultat.Port > 65535) return false;
    hote.resize(deuxPoints);
  }
  if (hote.empty()) return false;
  Resultat.Serveur = hote;
  return true;
}

}  // namespace

IPosteErreurInattendue::TReponse TPosteErreurInattendueWeb::Poster(const std::string& Adresse,
                                                                  const std::string& Corps) {
  TReponse reponse;
  reponse.Statut = -1;
  try {
    TAdressePosteEI cible;
    if (!LireAdressePosteEI(Adresse, cible)) {
      reponse.Texte = "adresse de la plateforme web illisible";
      return reponse;
    }
    TWebPostService web(false);
    web.SetServer(cible.Serveur);
    web.SetPort(cible.Port);
    web.SetModeHttps(cible.Https);
    web.SetAction(cible.Action);
    web.SetMethode(TMethode::POST);
    web.SetHeader("Content-Type: application/json\r\nAccept: text/plain");
    web.SetBody(Corps);
    web.SetTimeOut(5000);
    web.SetGenererExceptionPost(false);
    web.Execute();
    try {
      reponse.Statut = std::stoi(web.StatusCode());
    } catch (...) {
      reponse.Statut = -1;
    }
    reponse.Texte = web.PostResult();
    // An answer without a body still gives a text, the reason phrase.
    if (reponse.Texte.empty()) reponse.Texte = web.StatusTexte();
  } catch (const std::exception& e) {
    reponse.Statut = -1;
    reponse.Texte = e.what();
  } catch (...) {
    reponse.Statut = -1;
    reponse.Texte = "erreur inconnue";
  }
  return reponse;
}

}  // namespace kel
