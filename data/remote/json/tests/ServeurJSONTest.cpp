/*
 * Serves the accounting service's JSON requests over HTTPS for the tests, from the posted body to
 * a call on the given IServiceComptabilite and back to a JSON answer. Traiter is the path of a
 * request: under FVerrou it records the body and the target and looks for a queued answer, then,
 * with the lock released, it reads the body with TLecteurJSON, deciphers fields with the query's
 * UUID and picks the service call by action name. The constructor settles the phrase before the
 * server starts; the destructor releases the pooled clients before it stops. The key cache has a
 * mutex of its own.
 */
#include "data/remote/json/tests/ServeurJSONTest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <openssl/evp.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "data/remote/json/KELServiceComptabiliteJSON.h"
#include "data/remote/json/TCryptageWCF.h"
#include "data/remote/web/TKELWCFPool.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "foundation/Utf8.h"

namespace kel::test {

namespace {

using json = nlohmann::json;

// The key of a text (the first 16 bytes of the SHA-256 of its UTF-16 form), made once per text: every
// enciphered field of every request is deciphered with the UUID's key and the pass phrase's.
std::string Cle(const std::string& texte) {
  // The cache is shared by the threads that serve requests. The lock is held while a key is made,
  // so two requests with the same new text hash it once.
  static std::mutex verrou;
  static std::map<std::string, std::string> cles;
  const std::lock_guard<std::mutex> garde(verrou);
  std::string& cle = cles[texte];
  // operator[] has just inserted an empty string when the text is new; a finished key has 16
  // bytes, so empty can mean nothing else.
  if (cle.empty()) {
    const std::string u = utf16::VersUTF16LE(texte);
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(u.data(), u.size(), d, &n, EVP_sha256(), nullptr);
    // SHA-256 gives 32 bytes; AES-128 takes the first 16.
    cle.assign(reinterpret_cast<char*>(d), 16);
  }
  // The copy for the caller is made before the guard releases the lock, so no reference into the
  // map leaves this function.
  return cle;
}

// Takes off one layer of AES-128-CBC with a fixed IV. OpenSSL reads 16 bytes from cle whatever its
// size, so the key must hold at least that many; Cle gives exactly 16.
std::string Dechiffrer1(std::string_view octets, const std::string& cle) {
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  const unsigned char iv[16] = {0};
  // OpenSSL may write up to one block more than it was given, hence the 16 spare bytes.
  std::string r(octets.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  // The calls stop at the first failure. Final writes after the n1 bytes of Update and checks the
  // PKCS#7 padding, which is where a wrong key normally shows.
  const bool ok = EVP_DecryptInit_ex(c, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(cle.data()), iv) &&
                  EVP_DecryptUpdate(c, reinterpret_cast<unsigned char*>(r.data()), &n1,
                                    reinterpret_cast<const unsigned char*>(octets.data()), static_cast<int>(octets.size())) &&
                  EVP_DecryptFinal_ex(c, reinterpret_cast<unsigned char*>(r.data()) + n1, &n2);
  // Freed before the test on ok, so the throwing path releases the context too.
  EVP_CIPHER_CTX_free(c);
  if (!ok) throw std::runtime_error("déchiffrement impossible");
  // Cuts the spare room and the padding: 32 enciphered bytes holding 16 bytes of text give n1 = 16
  // and n2 = 0.
  r.resize(static_cast<size_t>(n1 + n2));
  return r;
}

// The request bodies as JSON values, read by a small reader of the peer's own: nlohmann's lexer, unoptimised
// in the tests' build, pays several calls for each character of the long enciphered texts every body
// carries, where this one appends the runs between two escapes whole. What is not JSON raises.
class TLecteurJSON {
public:
  // Keeps pointers into the caller's characters and copies nothing, so the text must outlive the
  // reader.
  explicit TLecteurJSON(std::string_view Texte) : FPos(Texte.data()), FFin(Texte.data() + Texte.size()) {}

  // Reads exactly one value; anything but blanks after it raises, as in "{} x".
  json Lire() {
    json v = Valeur();
    Blancs();
    if (FPos != FFin) Erreur();
    return v;
  }

private:
  // A std::exception, so Traiter turns an unreadable body into a 500 answer.
  [[noreturn]] static void Erreur() { throw std::invalid_argument("corps JSON illisible"); }

  void Blancs() {
    while (FPos != FFin && (*FPos == ' ' || *FPos == '\t' || *FPos == '\n' || *FPos == '\r')) ++FPos;
  }
  // The next character after the blanks, taken.
  char Suivant() {
    Blancs();
    if (FPos == FFin) Erreur();
    return *FPos++;
  }
  bool Mot(std::string_view Mot) {
    // The length is compared first, so the view never passes the end. A mismatch leaves FPos where
    // it was, which lets Valeur try one word after another.
    if (static_cast<size_t>(FFin - FPos) < Mot.size() || std::string_view(FPos, Mot.size()) != Mot) return false;
    FPos += Mot.size();
    return true;
  }

  // Recursive descent: the first character after the blanks chooses the form, and members and
  // elements come back here. What matches no form falls through to Nombre, which raises when it
  // finds no number.
  json Valeur() {
    Blancs();
    if (FPos == FFin) Erreur();
    if (*FPos == '{') {
      ++FPos;
      json o = json::object();
      Blancs();
      // The empty object is handled apart because the loop below requires a member at each turn;
      // that is also what refuses the trailing comma of {"a":1,}.
      if (FPos != FFin && *FPos == '}') {
        ++FPos;
        return o;
      }
      do {
        if (Suivant() != '"') Erreur();
        std::string cle = Texte();
        if (Suivant() != ':') Erreur();
        // Assignment replaces an earlier member of the same name: {"a":1,"a":2} gives a = 2, as
        // nlohmann's parser does.
        o[cle] = Valeur();
      } while (Separateur('}'));
      return o;
    }
    if (*FPos == '[') {
      ++FPos;
      json t = json::array();
      Blancs();
      if (FPos != FFin && *FPos == ']') {
        ++FPos;
        return t;
      }
      // "[1 2]" raises in Separateur, as 2 is neither a comma nor the closing bracket; "[1,]"
      // raises in Valeur, where the bracket begins no value.
      do t.push_back(Valeur());
      while (Separateur(']'));
      return t;
    }
    if (*FPos == '"') {
      ++FPos;
      return Texte();
    }
    if (Mot("true")) return true;
    if (Mot("false")) return false;
    if (Mot("null")) return nullptr;
    return Nombre();
  }
  // After a member or an element: true for a comma, false for the closing character.
  bool Separateur(char Fermeture) {
    const char c = Suivant();
    if (c == ',') return true;
    if (c != Fermeture) Erreur();
    return false;
  }

  json Nombre() {
    // Takes the whole run of characters a number may hold, then lets from_chars judge it. The
    // conversion must end where the run ends: "1.2.3" stops after 1.2 and raises.
    const char* debut = FPos;
    bool entier = true;
    for (; FPos != FFin; ++FPos) {
      const char c = *FPos;
      const bool reel = c == '.' || c == 'e' || c == 'E';
      if (!reel && c != '-' && c != '+' && !std::isdigit(static_cast<unsigned char>(c))) break;
      entier = entier && !reel;
    }
    // Without a point or an exponent the value stays an int64_t, so 1234567890123 keeps all its
    // digits; a value out of that range raises. "-2e3" goes to the double below.
    if (entier) {
      int64_t n = 0;
      const auto r = std::from_chars(debut, FPos, n);
      if (r.ec != std::errc() || r.ptr != FPos) Erreur();
      return n;
    }
    double d = 0;
    const auto r = std::from_chars(debut, FPos, d);
    if (r.ec != std::errc() || r.ptr != FPos) Erreur();
    return d;
  }

  // A text, its opening quote read.
  std::string Texte() {
    std::string r;
    // Start of the run not yet copied to r. Plain characters only move FPos; the run is appended
    // at the next escape or at the closing quote.
    const char* suite = FPos;
    while (FPos != FFin) {
      const unsigned char c = static_cast<unsigned char>(*FPos);
      if (c == '"') {
        r.append(suite, FPos);
        ++FPos;
        return r;
      }
      // JSON wants control characters escaped, so a raw line feed in a text raises. The unsigned
      // type matters: UTF-8 bytes from 0x80 up would be negative as signed char and be refused
      // here.
      if (c < 0x20) Erreur();
      if (c != '\\') {
        ++FPos;
        continue;
      }
      r.append(suite, FPos);
      if (++FPos == FFin) Erreur();
      const char lettre = *FPos++;
      if (const char e = json_service::CaractereEchappe(lettre)) {
        r += e;
      } else {
        if (lettre != 'u') Erreur();
        char32_t code = Hexa();
        if (code >= 0xD800 && code < 0xDC00) {
          if (!Mot("\\u")) Erreur();
          const char32_t bas = Hexa();
          if (bas < 0xDC00 || bas >= 0xE000) Erreur();
          code = 0x10000 + ((code - 0xD800) << 10) + (bas - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
          // A low surrogate with no high one before it is no character.
          Erreur();
        }
        utf8::Ajouter(r, code);
      }
      // The next run starts after the escape, otherwise its source characters would be copied as
      // well.
      suite = FPos;
    }
    // The input ended before the closing quote.
    Erreur();
  }
  char32_t Hexa() {
    // All four digits must be present and hexadecimal: from_chars stops early on another character
    // and the pointer check then raises.
    if (FFin - FPos < 4) Erreur();
    unsigned valeur = 0;
    const auto r = std::from_chars(FPos, FPos + 4, valeur, 16);
    if (r.ptr != FPos + 4) Erreur();
    FPos += 4;
    return valeur;
  }

  const char* FPos;
  const char* const FFin;
};

}  // namespace

json TServeurJSONTest::LireCorps(std::string_view Texte) { return TLecteurJSON(Texte).Lire(); }

std::string TServeurJSONTest::Dechiffrer(const std::string& Base64, const std::string& Uuid,
                                        const std::string& PhraseClient) {
  // An empty text travels as it is, without padding, so there is nothing to decipher.
  if (Base64.empty()) return std::string();
  const std::vector<uint8_t> b = CryptageAES::Base64_Decode(Base64);
  // The outer layer has the key made from the start of the UUID, the inner one the key of the
  // phrase, so they come off in this order. For "a": 44 Base64 characters, 32 bytes, 16 bytes,
  // then the 2 bytes of UTF-16.
  const std::string premier =
      Dechiffrer1(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), Cle(utf8::Debut(Uuid, 16)));
  return utf16::DepuisUTF16(Dechiffrer1(premier, Cle(PhraseClient)));
}

void TServeurJSONTest::ReglerPhrase() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config == nullptr || *config == '\0') {
    // The folder is made once per process, but its path is kept: a later call that finds the
    // variable unset again sets it back to the same folder.
    static const std::string propre = [] {
      const std::filesystem::path d =
          std::filesystem::temp_directory_path() / ("kel_reglages_json_" + std::to_string(::getpid()));
      std::filesystem::create_directories(d);
      // atexit takes a plain function, so the lambda captures nothing and builds the path again.
      // The error_code keeps a failed removal from throwing at exit.
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("kel_reglages_json_" + std::to_string(::getpid())),
                                    ec);
      });
      return d.string();
    }();
    ::setenv("XDG_CONFIG_HOME", propre.c_str(), 1);
  }
  // Written only when the setting differs, after the variable is set, so the value goes to the
  // folder chosen above.
  if (PhraseCryptageServicesWeb() != Phrase)
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage", Phrase);
}

TServeurJSONTest::TServeurJSONTest(IServiceComptabilite& Service) : FService(Service) {
  ReglerPhrase();
  // The route is in place before Demarrer opens the server. For
  // "/compta/ServiceKelProd.svc/Select" the first group is "compta/" and the second, which Traiter
  // reads, "Select".
  FServeur.Serveur().Post(R"(/(.*)ServiceKelProd\.svc/(\w+))",
                          [this](const httplib::Request& r, httplib::Response& rep) { Traiter(r, rep); });
  FServeur.Demarrer();
}

TServeurJSONTest::~TServeurJSONTest() {
  // The pooled HTTP clients keep their connections open; the server would wait for them to time out.
  TKELWCFPool::LibererInstanceSingleton();
  // FServeur is declared before the mutex and the lists, so it is destroyed after them; stopping
  // it here happens while the members Traiter uses still exist.
  FServeur.Arreter();
}

std::string TServeurJSONTest::Adresse(const std::string& Uuid, const std::string& Chemin, const std::string& Cnx) const {
  // The values are joined without URL encoding, so they must already be fit for a query string.
  return "https://localhost:" + std::to_string(FServeur.Port()) + (Chemin.empty() ? "" : "/" + Chemin) + "?UUID=" + Uuid +
         "&cnx=" + Cnx;
}

void TServeurJSONTest::AjouterPanne(int Statut, const std::string& Corps, const std::string& Action) {
  std::lock_guard<std::mutex> v(FVerrou);
  FPannes.push_back({Statut, Corps, Action});
}

std::vector<std::string> TServeurJSONTest::Corps(const std::string& Action) {
  std::lock_guard<std::mutex> v(FVerrou);
  // An action not yet received gives an empty list. The result is a copy, which requests arriving
  // later do not change.
  return FCorps[Action];
}

// Takes no lock itself: Corps does, and std::mutex cannot be taken twice by one thread.
int TServeurJSONTest::Requetes(const std::string& Action) { return static_cast<int>(Corps(Action).size()); }

std::vector<std::string> TServeurJSONTest::Chemins() {
  std::lock_guard<std::mutex> v(FVerrou);
  return FChemins;
}

void TServeurJSONTest::Traiter(const httplib::Request& Requete, httplib::Response& Reponse) {
  const std::string action = Requete.matches[2];
  {
    // The lock ends with this block, so the service runs without it and a test may read Corps or
    // Chemins meanwhile.
    std::lock_guard<std::mutex> v(FVerrou);
    // Recorded before any decision, so requests that get a queued answer, a 404 or a 500 are
    // counted too.
    FCorps[action].push_back(Requete.body);
    FChemins.push_back(Requete.target);
    // The oldest entry that fits is taken; one without an action fits any request. Entries for
    // other actions stay in place.
    const auto panne = std::find_if(FPannes.begin(), FPannes.end(),
                                    [&](const TPanne& p) { return p.Action.empty() || p.Action == action; });
    if (panne != FPannes.end()) {
      Reponse.status = panne->Statut;
      Reponse.set_content(panne->Corps, "text/plain");
      // Erased last, since the status and the body are read through this iterator; each entry
      // serves one request.
      FPannes.erase(panne);
      return;
    }
  }
  const std::string uuid = Requete.get_param_value("UUID");
  try {
    json corps = Requete.body.empty() ? json::object() : LireCorps(Requete.body);
    // The Fiddler flag is looked up in the object passed, not in the whole body: a block's inner
    // request or an entry of "If" carries its own.
    auto clair = [&](const json& o, const char* cle) -> std::string {
      const std::string v = o.value(cle, std::string());
      return o.value("Fiddler", false) ? v : Dechiffrer(v, uuid);
    };
    // dbChiffre is false for RecupererTempsTransmission, whose "Db" is taken as sent.
    auto requete = [&](const json& o, bool dbChiffre = true) {
      TRequeteBdd r;
      r.Bdd.NomBDD = dbChiffre ? clair(o, "Db") : o.value("Db", std::string());
      r.Bdd.EstRenommee = o.value("Dbr", false);
      r.Bdd.Fiddler = o.value("Fiddler", false);
      r.Requete = clair(o, "Rq");
      r.Table = clair(o, "Tb");
      r.ChampAutoInc = o.value("Cai", std::string());
      return r;
    };
    std::string reponse;
    if (action == "BlocTransactionnel") {
      TBlocTransactionnelParam p;
      for (const json& e : corps) {
        TBlocDeTransaction b;
        // Any other text, the empty one included, becomes ORDRE_SELECT.
        const std::string od = e.value("Od", std::string());
        b.Ordre = od == "Update"   ? TTypeOrdre::ORDRE_UPDATE
                  : od == "Delete" ? TTypeOrdre::ORDRE_DELETE
                  : od == "Insert" ? TTypeOrdre::ORDRE_INSERT
                  : od == "Requete" ? TTypeOrdre::ORDRE_REQUETE
                                    : TTypeOrdre::ORDRE_SELECT;
        // "Rq" is a JSON object written as a text inside the JSON, so it is read a second time;
        // when absent it counts as an empty object.
        b.Requete = requete(LireCorps(e.value("Rq", std::string("{}"))));
        p.ListeBlocDeTransaction.ListeBlocTransac.push_back(std::move(b));
      }
      FService.BlocTransactionnel(p);
    } else if (action == "Executer" || action == "Requete" || action == "Delete" || action == "Insert" ||
               action == "Update") {
      TRequeteBDDParam p;
      p.Requete = requete(corps);
      // Executer and Insert answer with a number; the other three leave the body empty.
      if (action == "Executer") reponse = std::to_string(FService.Executer(p));
      else if (action == "Requete") FService.ExecuterRequete(p);
      else if (action == "Delete") FService.ExecuterRequeteDelete(p);
      else if (action == "Update") FService.ExecuterRequeteUpdate(p);
      else reponse = std::to_string(FService.ExecuterRequeteInsert(p));
    } else if (action == "Select" || action == "RecupererTempsTransmission") {
      TRequeteSelectBDDParam p;
      p.RequeteSelectBDD.Requete = requete(corps, action == "Select");
      p.RequeteSelectBDD.RenvoyerInfosChamps = corps.value("Ric", false);
      reponse = action == "Select" ? json_service::EcrireSelect(FService.ExecuterRequeteSelect(p))
                                   : std::to_string(FService.RecupererTempsTransmission(p));
    } else if (action == "Existe") {
      TBaseParam p;
      p.Base.NomBDD = clair(corps, "Db");
      p.Base.EstRenommee = corps.value("Dbr", false);
      p.Base.Fiddler = corps.value("Fiddler", false);
      reponse = FService.Exist(p) ? "1" : "0";
    } else if (action == "OuvrirConnexion") {
      TOuvertureConnexionParam p;
      p.OuvertureConnexion.Bdd.NomBDD = clair(corps, "Db");
      p.OuvertureConnexion.Bdd.EstRenommee = corps.value("Dbr", false);
      p.OuvertureConnexion.Bdd.Fiddler = corps.value("Fiddler", false);
      p.OuvertureConnexion.NomBDDReference = clair(corps, "Dbf");
      p.OuvertureConnexion.EnregistrerRequetesCache = corps.value("Erc", false);
      reponse = json_service::EcrireMoteur(FService.OuvrirConnexion(p));
    } else if (action == "FermerConnexion") {
      FService.FermerConnexion(TParametresConnexion{});
    } else if (action == "SynchroFermetureDossier") {
      TFermetureDossierParam p;
      TFermetureDossier& f = p.FermetureDossier;
      f.Bdd.NomBDD = corps.value("Db", std::string());
      f.NomDossier = clair(corps, "Ds");
      // A body without "Cf" gets a null one here, and the value() calls on it raise, which ends in
      // a 500.
      const json& cf = corps["Cf"];
      // Either flag, the file's or the body's, means that the name is in clear.
      f.ContenuFichier.NomFichier = cf.value("Fiddler", false) || corps.value("Fiddler", false)
                                        ? cf.value("Nm", std::string())
                                        : Dechiffrer(cf.value("Nm", std::string()), uuid);
      // The content is only Base64, not enciphered, unlike the names.
      const std::vector<uint8_t> ct = CryptageAES::Base64_Decode(cf.value("Ct", std::string()));
      f.ContenuFichier.ContenuFichier.assign(ct.begin(), ct.end());
      f.FichiersSupprimes = corps.value("Fs", std::vector<std::string>());
      FService.SynchroFermetureDossier(p);
    } else if (action == "SynchroOuvertureDossier") {
      TOuvertureDossierParam p;
      TOuvertureDossier& o = p.OuvertureDossier;
      o.Bdd.NomBDD = corps.value("Db", std::string());
      o.NomDossier = clair(corps, "Ds");
      o.ExtensionASynchroniser = clair(corps, "As");
      // A missing "If" reads as null, over which the loop makes no turn. "Tl" is a number in the
      // body and a text in the record: 120 becomes "120".
      for (const json& i : corps["If"])
        o.InfosFichiers.push_back({clair(i, "Nm"), i.value("Hs", std::string()), std::to_string(i.value("Tl", 0LL))});
      reponse = json_service::EcrireSynchroOuverture(FService.SynchroOuvertureDossier(p));
    } else if (action == "SynchroRecuperationFichier") {
      TContenueFichierParam p;
      p.ContenuFichier.Bdd.NomBDD = corps.value("Db", std::string());
      p.ContenuFichier.NomFichier = clair(corps, "Nm");
      reponse = json_service::EcrireContenuFichier(FService.SynchroRecuperationFichier(p));
    } else {
      // The return skips set_content, so an unknown action answers 404 without a body.
      Reponse.status = 404;
      return;
    }
    Reponse.set_content(reponse, "application/json");
  } catch (const std::exception& e) {
    // Reached as well for a body that cannot be read or a text that cannot be deciphered.
    Reponse.status = 500;
    Reponse.set_content(e.what(), "text/plain");
  }
}

}  // namespace kel::test
