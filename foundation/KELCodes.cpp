// Account-code rules, entry-check messages, document references, document numbers, label masks, the
// dossier-password switch and the choice of the client-component library. Stateless.
#include "foundation/KELCodes.h"

#include <array>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {
bool CommencePar(const std::string& texte, const std::string& debut) { return texte.compare(0, debut.size(), debut) == 0; }
bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// ---- Account codes -------------------------------------------------------------------------------------

char TypeCompte(const std::string& code) {
  if (!code.empty() && (code[0] == 'C' || code[0] == 'F')) return code[0];
  return 'G';
}

bool EstCompteTiers(const std::string& code) { return TypeCompte(code) != 'G'; }

bool EstCodeCompteValide(const std::string& code) {
  return code.size() >= 2 && (EstChiffre(code[0]) || code[0] == 'C' || code[0] == 'F');
}

bool EstCompteImmobilisation(const std::string& code) {
  return code.size() >= 2 && code[0] == '2' && code[1] >= '0' && code[1] <= '7';
}

bool EstCompteRepartitionPeriodique(const std::string& code) {
  return CommencePar(code, "4886") || CommencePar(code, "4887");
}

bool EstCompteHT(const std::string& code) {
  return !code.empty() &&
         (EstCompteImmobilisation(code) || code[0] == '6' || code[0] == '7' || EstCompteRepartitionPeriodique(code));
}

bool EstCompteTiersOuTresorerie(const std::string& code) {
  if (EstCompteTiers(code)) return true;
  for (const char* racine : {"401", "404", "411", "455", "467", "511", "512", "514", "515", "53"})
    if (CommencePar(code, racine)) return true;
  return false;
}

bool EstReglementActif(const std::string& code, int32_t natureJournal) {
  return natureJournal == 3 || EstCompteTiers(code);
}

bool ValeurSelonClasseCompte(const std::string& code, int32_t nombre, bool valeurClasse6, bool valeurClasse7,
                             bool valeurBilan) {
  if (nombre <= 0 || code.empty()) return false;
  switch (code[0]) {
    case '1': case '2': case '3': case '4': case '5': case '8': case 'C': case 'F': return valeurBilan;
    case '6': return valeurClasse6;
    case '7': return valeurClasse7;
    default: return false;
  }
}

bool EstPrefixeDe(const std::string& prefixe, const std::string& code) {
  return prefixe.empty() || CommencePar(code, prefixe);
}

std::string RacineCollectifTiers(const std::string& code) { return CommencePar(code, "C") ? "41" : "40"; }

bool EstComptePrestations(const std::string& code) {
  for (const char* racine : {"704", "706", "7094", "7096", "44589"})
    if (CommencePar(code, racine)) return true;
  return false;
}

bool DansListeCodes(const std::string& code, const std::string& liste) {
  size_t debut = 0;
  while (debut <= liste.size()) {
    size_t fin = liste.find(';', debut);
    if (fin == std::string::npos) fin = liste.size();
    // An empty element would match every code: it is skipped.
    if (fin > debut && ComparerCodes(liste.substr(debut, fin - debut), code)) return true;
    debut = fin + 1;
  }
  return false;
}

bool RIBComplet(const std::string& banque, const std::string& guichet, const std::string& compte) {
  return utf8::Longueur(Trim(banque + guichet + compte)) == 21;
}

void FourchettesParDefaut(TFourchettes& F) {
  F[0] = {"C", "Czzzzzzzzzzzz"};
  F[1] = {"F", "Fzzzzzzzzzzzz"};
  F[2] = {"1", "999999999999"};
}

std::string NormaliserCodeCompte(const std::string& code, char categorie) {
  // A missing character reads as NUL, as past the end of the original platform's strings.
  const auto caractere = [](const std::string& c, size_t i) { return i < c.size() ? c[i] : '\0'; };
  std::string r = code;
  const char premier = caractere(r, 0);
  bool prefixe;
  if (categorie == 'G') prefixe = !(premier >= '1' && premier <= '9');
  else prefixe = premier != '0' && premier != '9' && premier != 'C' && premier != 'F';
  if (!prefixe && premier >= '1' && premier <= '8' && !EstChiffre(caractere(r, 1))) prefixe = true;
  if (prefixe) r = "471" + r;

  std::string propre;
  size_t pos = 0;
  for (bool tete = true; pos < r.size(); tete = false) {
    const size_t avant = pos;
    const char32_t c = utf8::Lire(r, pos);
    if (tete) {
      propre.append(r, avant, pos - avant);
      continue;
    }
    if (c == 0 || c == ' ' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
      propre += static_cast<char>(c);
    else if (c >= 'a' && c <= 'z')
      propre += static_cast<char>(c - 'a' + 'A');
    else
      propre += '_';
  }

  if (EstChiffre(caractere(propre, 0))) propre = utf8::Debut(propre, 12);
  else if (caractere(propre, 0) == 'C' || caractere(propre, 0) == 'F') propre = utf8::Debut(propre, 13);
  for (size_t i = propre.size(); i > 0 && propre[i - 1] == ' '; --i) propre[i - 1] = '_';
  return propre;
}

std::string SansAccents(const std::string& texte) {
  std::string r;
  r.reserve(texte.size());
  size_t pos = 0;
  while (pos < texte.size()) {
    const size_t avant = pos;
    switch (utf8::Lire(texte, pos)) {
      case U'à': case U'â': case U'ä': r += 'a'; break;
      case U'è': case U'é': case U'ê': case U'ë': r += 'e'; break;
      case U'î': case U'ï': r += 'i'; break;
      case U'ô': case U'ö': r += 'o'; break;
      case U'ù': case U'û': case U'ü': r += 'u'; break;
      case U'ÿ': r += 'y'; break;
      default: r.append(texte, avant, pos - avant);
    }
  }
  return AnsiUpperCase(r);
}

// ---- Messages ------------------------------------------------------------------------------------------

std::string LibelleErreurEcriture(TErreurEcriture code) {
  static const std::array<const char*, eePeriodeBloque + 1> Libelles = {
      "",
      "Erreur lors de l'écriture sur disque !",
      "Compte client dans un journal d'achat ! ",
      "Compte fournisseur dans un journal de vente !",
      "Journal d'achat avec crédit du compte fournisseur à 0 !",
      "Journal de trésorerie avec crédit du compte client à 0 !",
      "Journal de vente avec débit du compte client à 0 !",
      "Journal de trésorerie avec débit du compte fournisseur à 0 !",
      "Débit différent du crédit !",
      "TVA supérieure au hors taxe !",
      "La date du passage d'écriture ne peut pas être inférieure à la date de début d'exercice !",
      "La date de l'écriture ne peut être inférieure à la date d'édition définitive !",
      "Passage d'écriture supérieure à N+1 interdite !",
      "Passage d'écriture en N+1 !",
      "Date incorrecte !",
      "L'écriture ne comporte aucune ligne !",
      "Ecriture inexistante !",
      "Saisie d'un collectif interdite !",
      "Compte non créé !",
      "Ecriture bloquée !",
      "Journal bloqué !",
      "Ecriture verrouillée !",
      "Ecriture validée !",
      "Compte supervisé mais collaborateur non superviseur!",
      "Creation de compte interdit avec le profil de sécurité !",
      ""};
  if (code < eeOk || code > eePeriodeBloque) return std::string();
  return Libelles[static_cast<size_t>(code)];
}

// ---- Document references -------------------------------------------------------------------------------

namespace {
const std::string PrefixeGED = "GED;";
const std::string PrefixePaniere = "PANIERE;";

int64_t NumeroApres(const std::string& reference, const std::string& prefixe) {
  if (!CommencePar(reference, prefixe)) return -1;
  int64_t n = 0;
  return TryStrToInt64(reference.substr(prefixe.size()), n) ? n : -1;
}
}  // namespace

bool EstLienGED(const std::string& reference) { return CommencePar(reference, PrefixeGED); }
int32_t NumeroDocumentGED(const std::string& reference) {
  const int64_t n = NumeroApres(reference, PrefixeGED);
  return n >= INT32_MIN && n <= INT32_MAX ? static_cast<int32_t>(n) : -1;
}
bool EstLienPaniere(const std::string& reference) { return CommencePar(reference, PrefixePaniere); }
int64_t NumeroDocumentPaniere(const std::string& reference) { return NumeroApres(reference, PrefixePaniere); }

int32_t TypeLienDocument(bool surTexte1, const std::string& texte1, const std::string& texte2) {
  const std::string& t = surTexte1 ? texte1 : texte2;
  if (EstLienGED(t)) return 1;
  if (EstLienPaniere(t)) return 2;
  return 0;
}

// ---- Other operations ----------------------------------------------------------------------------------

std::string IncrementerNumeroPiece(const std::string& numero, bool decrementer) {
  if (!numero.empty() && numero[0] == ' ') return numero;
  size_t debut = numero.size();
  while (debut > 0 && numero.size() - debut < 8 && EstChiffre(numero[debut - 1])) --debut;
  const size_t largeur = numero.size() - debut;
  if (largeur == 0) return numero;
  // At most 8 digits: the value and its neighbour always fit in 32 bits.
  const int32_t valeur = std::stoi(numero.substr(debut)) + (decrementer ? -1 : 1);
  std::string texte = std::to_string(valeur);
  if (texte.size() < largeur) texte.insert(0, largeur - texte.size(), '0');
  return numero.substr(0, debut) + texte;
}

namespace {
// One mask replaced as a whole word, in the order the label templates rely on.
void RemplacerMasque(std::string& l, const std::string& m, const std::string& v) {
  if (l == m) {
    l = v;
    return;
  }
  if (CommencePar(l, m + " ")) l = v + l.substr(m.size());
  const std::string fin = " " + m;
  if (l.size() >= fin.size() && l.compare(l.size() - fin.size(), fin.size(), fin) == 0)
    l = l.substr(0, l.size() - m.size()) + v;
  l = StringReplace(l, " " + m + " ", " " + v + " ", 0);
}
}  // namespace

std::string RemplacerMasquesLibelle(const std::string& libelle, const std::string& valeurI,
                                    const std::string& valeurP, int32_t annee, int32_t mois) {
  static const char* const NomsMois[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                           "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  const std::string nomMois = mois >= 1 && mois <= 12 ? NomsMois[mois - 1] : "";
  const std::string date = Format("%2.2d/%2.2d", static_cast<int>(mois), static_cast<int>(annee));
  const std::string moisAnnee = Format("%s %4.4d", nomMois, static_cast<int>(annee));
  std::string l = libelle;
  for (const auto& [masque, valeur] : {std::pair<const char*, const std::string&>{"@I", valeurI}, {"@i", valeurI},
                                       {"@P", valeurP}, {"@p", valeurP}, {"@D", date}, {"@d", date},
                                       {"@M", moisAnnee}, {"@m", moisAnnee}})
    RemplacerMasque(l, masque, valeur);
  return l;
}

std::string ParametreMotDePasse(const std::string& motDePasseBrouille) {
  return "-PASSCRYPTE=\"" + motDePasseBrouille + "\"";
}

void ChargerAssemblyClientQuib(const std::string& repertoire, TMiddle& pont) {
  const std::string c = KELFichier::TrouverSansCasse(repertoire + "\\QuibClientCOM\\Ledgora\\KELQuibClientCOM.dll");
  const std::string p = KELFichier::TrouverSansCasse(repertoire + "\\QuibClientCOM\\Paylora\\KELQuibClientCOM.dll");
  const std::string d = KELFichier::TrouverSansCasse(repertoire + "\\QuibClientCOM\\KELQuibClientCOM.dll");
  auto premier = [](std::initializer_list<const std::string*> candidats) -> std::string {
    for (const std::string* f : candidats)
      if (KELFichier::Existe(*f)) return *f;
    return std::string();
  };

  std::string choisi;
  const std::string force = KELParametre::Lire("/FORCE_CHOIX_MODULE", '=', ' ');
  if (force == "C") choisi = premier({&c});
  else if (force == "P") choisi = premier({&p});
  else if (force == "D") choisi = premier({&d});
  if (choisi.empty()) {
    // The programs are named without the ".exe" of the original platform.
    std::string programme = KELSysteme::ObtenirNomExecutable();
    if (programme.size() > 4 && programme.compare(programme.size() - 4, 4, ".exe") == 0)
      programme.resize(programme.size() - 4);
    if (programme == "zozivedid") choisi = premier({&c, &d});
    else if (programme == "mrvpaie") choisi = premier({&p, &d});
    else choisi = premier({&c, &p, &d});
  }
  if (!choisi.empty()) pont.AddAssembly(choisi);
}

}  // namespace kel
