/*
 * Turns the libxml2 tree of a DSN return into owned C++ objects, then renders those objects as
 * French text. The constructor has the base class load the document and then walks it: small
 * lookup helpers find elements by name, the Lire functions fill one object each, and the Ajouter
 * methods create that object inside its parent. An absent element reads as empty text, so missing
 * data is not an error, while a standard exception during the walk surfaces as one EKELException.
 * Serialize works from the objects alone, each level joining the text of its children.
 */
#include "edi/LectureNE_DSN.h"

#include <libxml/tree.h>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

const char* const FinLigne = "\r\n";

// Accepts null and passes over the text and comment nodes that libxml2 keeps among the children.
// The comparison is case-sensitive: "SIREN" does not match "siren".
bool EstNomme(const xmlNode* Noeud, const char* Nom) {
  return Noeud != nullptr && Noeud->type == XML_ELEMENT_NODE && xmlStrcmp(Noeud->name, BAD_CAST Nom) == 0;
}

// The first child element of that name; null when none.
const xmlNode* Enfant(const xmlNode* Parent, const char* Nom) {
  if (Parent == nullptr) return nullptr;
  for (const xmlNode* n = Parent->children; n != nullptr; n = n->next)
    if (EstNomme(n, Nom)) return n;
  return nullptr;
}

// Unlike Descendant, this looks at direct children only, in document order, so a "salarie" nested
// deeper is not picked up. A null parent means Action is not called.
template <typename F> void PourChaqueEnfant(const xmlNode* Parent, const char* Nom, F Action) {
  if (Parent == nullptr) return;
  for (const xmlNode* n = Parent->children; n != nullptr; n = n->next)
    if (EstNomme(n, Nom)) Action(n);
}

// The first element of that name at any depth below Racine (Racine included).
const xmlNode* Descendant(const xmlNode* Racine, const char* Nom) {
  // Depth-first in document order: a node is tested, then its subtree, then its next sibling. The
  // siblings of the starting node are walked too, which is what lets the recursive call receive
  // just the first child.
  for (const xmlNode* n = Racine; n != nullptr; n = n->next) {
    if (EstNomme(n, Nom)) return n;
    if (const xmlNode* d = Descendant(n->children, Nom)) return d;
  }
  return nullptr;
}

std::string Texte(const xmlNode* Noeud) {
  if (Noeud == nullptr) return std::string();
  // xmlNodeGetContent returns an allocated copy, with the text of nested elements joined in, that
  // the caller must release with xmlFree; hence the copy into r first.
  xmlChar* t = xmlNodeGetContent(Noeud);
  if (t == nullptr) return std::string();
  std::string r(reinterpret_cast<const char*>(t));
  xmlFree(t);
  return r;
}

std::string TexteEnfant(const xmlNode* Parent, const char* Nom) { return Texte(Enfant(Parent, Nom)); }

void LireAnomalie(const xmlNode* Element, TBaseAnomalie& Ano) {
  // Without a "description" child the null pointer passes through the helpers: the texts become
  // empty and the anomaly counts as non-blocking, as does a category other than exactly
  // "bloquant".
  const xmlNode* description = Enfant(Element, "description");
  Ano.FCode = TexteEnfant(description, "code");
  Ano.FAnoBloquante = TexteEnfant(description, "categorie") == "bloquant";
  Ano.FMessageAno = TexteEnfant(description, "message");
  Ano.FNumeroLigne = TexteEnfant(description, "numero_ligne");
  Ano.FNombreAno = TexteEnfant(description, "nombre");
}

void LireFuture(const xmlNode* Element, TFutureImpositionPas& Future) {
  // LireSalarie looks the element up with "PAS" in capitals, so the name must be lowered to pass
  // this test. An exception here would end the reading of the whole report, because InterpreterXML
  // catches outside its loops.
  const std::string nom = reinterpret_cast<const char*>(Element->name);
  if (LowerCase(nom) != "future_imposition_pas")
    throw Exception("le noeud " + nom + "ne correspond pas à une future imposition PAS");
  // "2024-03-05" is cut at positions 0, 5 and 8 into 2024, 03 and 05 and becomes "05/03/2024";
  // text after the tenth character is dropped. The encoded date d serves only to reject impossible
  // days such as 30 February. A text that fails is kept as received, so the reader still sees it.
  const std::string date = TexteEnfant(Element, "date_effet");
  TDateTime d = 0;
  int32_t a = 0, m = 0, j = 0;
  if (date.size() >= 10 && TryStrToInt(date.substr(0, 4), a) && TryStrToInt(date.substr(5, 2), m) &&
      TryStrToInt(date.substr(8, 2), j) && TryEncodeDate(a, m, j, d))
    Future.FDateEffet = Format("%.2d/%.2d/%.4d", j, m, a);
  else
    Future.FDateEffet = date;
  Future.FTaux = TexteEnfant(Element, "taux");
}

void LireSalarie(const xmlNode* Element, TSalarieIdentification& S) {
  S.FNIR = TexteEnfant(Element, "NIR");
  S.FNTT = TexteEnfant(Element, "NTT");
  S.FNomFamille = TexteEnfant(Element, "nom_famille");
  S.FNomUsage = TexteEnfant(Element, "nom_usage");
  S.FPrenom = TexteEnfant(Element, "prenoms");
  S.FMatricule = TexteEnfant(Element, "matricule");
  S.FTauxImpositionPAS = TexteEnfant(Element, "taux_imposition_PAS");
  // The object exists only when the element does, so a null pointer means that no future rate was
  // announced; TSalarieIdentification::Serialize relies on this.
  if (const xmlNode* f = Enfant(Element, "future_imposition_PAS")) {
    S.FFutureImpositionPas = std::make_unique<TFutureImpositionPas>();
    LireFuture(f, *S.FFutureImpositionPas);
  }
}

}  // namespace

std::string TFutureImpositionPas::Serialize() const {
  return "Taux PAS " + FTaux + " (applicable à partir de " + FDateEffet + ")";
}

std::string TSalarieIdentification::Serialize() const {
  std::string r = "--Salarié " + (FNIR.empty() ? FNTT : FNIR) + " : ";
  // The usage name wins over the family name. Trim removes the space left when the first name or
  // the surname is missing, so that nom is truly empty when both are, and the " - " separator is
  // then left out.
  const std::string nom = Trim(AnsiUpperCase(FNomUsage.empty() ? FNomFamille : FNomUsage) + " " + FPrenom);
  r += nom;
  if (!nom.empty()) r += " - ";
  r += FTauxImpositionPAS.empty() ? std::string("Pas de taux PAS transmis")
                                  : "Taux PAS " + FTauxImpositionPAS + " (applicable dès réception du CRM)";
  if (FFutureImpositionPas) r += " - " + FFutureImpositionPas->Serialize();
  return r + FinLigne;
}

std::string TContratIdentification::Serialize() const {
  return Format("--Contrat numéro %s à partir du %s%s", FNumeroContrat, TLectureNE::FormatterDateDSN(FDateDebutContrat),
                FinLigne);
}

// The text both starts and ends with a line break, which leaves a blank line between consecutive
// anomalies. The optional parts vanish with their field: line "12" and count "3" add " à la ligne
// 12 (3 erreur(s) identique(s))", and empty ones add nothing.
std::string TBaseAnomalie::Serialize() const {
  return Format("%sAnomalie %s (%s) : \"%s\"%s%s%s", FinLigne, FCode, FAnoBloquante ? "Bloquante" : "Non Bloquante",
                FMessageAno, FNumeroLigne.empty() ? std::string() : " à la ligne " + FNumeroLigne,
                FNombreAno.empty() ? std::string() : " (" + FNombreAno + " erreur(s) identique(s))", FinLigne);
}

// The list holds pointers, so the returned reference stays valid when later additions make the
// vector grow. The list keeps ownership: the reference dies with the anomaly.
TSalarieIdentification& TDeclarationAnomalie::AjouterSalarie() {
  return *FListeSalarie.emplace_back(std::make_unique<TSalarieIdentification>());
}
TContratIdentification& TDeclarationAnomalie::AjouterContrat() {
  return *FListeContrat.emplace_back(std::make_unique<TContratIdentification>());
}
std::string TDeclarationAnomalie::Serialize() const {
  std::string r = TBaseAnomalie::Serialize();
  for (const auto& s : FListeSalarie) r += s->Serialize();
  for (const auto& c : FListeContrat) r += c->Serialize();
  return r;
}

TSalarieIdentification& TDeclarationBilan::AjouterSalarie() {
  return *FListeSalarie.emplace_back(std::make_unique<TSalarieIdentification>());
}
std::string TDeclarationBilan::Serialize() const {
  std::string r;
  for (const auto& s : FListeSalarie) r += s->Serialize();
  return r;
}

TBaseAnomalie& TInfosEnvoi::AjouterEnvoiAno() { return *FListeEnvoiAno.emplace_back(std::make_unique<TBaseAnomalie>()); }
std::string TInfosEnvoi::Serialize() const {
  std::string r;
  for (const auto& a : FListeEnvoiAno) r += a->Serialize();
  return r;
}

TDeclarationAnomalie& TInfosDeclaration::AjouterDeclaAno() {
  return *FListeDeclaAno.emplace_back(std::make_unique<TDeclarationAnomalie>());
}
TDeclarationBilan& TInfosDeclaration::AjouterDeclaBilan() {
  return *FListeDeclaBilan.emplace_back(std::make_unique<TDeclarationBilan>());
}
std::string TInfosDeclaration::Serialize() const {
  std::string r;
  for (const auto& b : FListeDeclaBilan) r += b->Serialize();
  for (const auto& a : FListeDeclaAno) r += a->Serialize();
  return r;
}

// InterpreterXML is pure virtual in the base class, so it cannot be run from the base constructor;
// it is called here, once the document is loaded and the members of this class exist.
TLectureNE_DSN::TLectureNE_DSN(const std::string& Chemin) : TLectureNE(Chemin, "TLectureNE_DSN") { InterpreterXML(); }

TLectureNE_DSN::~TLectureNE_DSN() = default;

void TLectureNE_DSN::InterpreterXML() {
  try {
    // The cast only satisfies the libxml2 signature, which takes a non-const document; the tree is
    // read, not changed.
    const xmlNode* racine = xmlDocGetRootElement(const_cast<xmlDoc*>(ModeleXML()));
    FIdentifiantCRM = LireAttribut(racine, "identifiant");
    FTypeCRM = LowerCase(LireAttribut(racine, "type"));
    // Only the first "envoi" is read, at whatever depth it lies. Without one, FInfosEnvoi stays
    // null, so users must test it as Serialize does.
    if (const xmlNode* envoi = Descendant(racine, "envoi")) {
      FInfosEnvoi = std::make_unique<TInfosEnvoi>();
      const xmlNode* identification = Enfant(envoi, "envoi_identification");
      FInfosEnvoi->FIdFlux = TexteEnfant(identification, "idflux");
      FInfosEnvoi->FSIRETEmetteur = TexteEnfant(identification, "emetteur_siret");
      FInfosEnvoi->FEtatEnvoi = TexteEnfant(Enfant(envoi, "envoi_bilan"), "envoi_etat");
      PourChaqueEnfant(envoi, "envoi_anomalie", [&](const xmlNode* a) { LireAnomalie(a, FInfosEnvoi->AjouterEnvoiAno()); });
    }
    if (const xmlNode* decla = Descendant(racine, "declaration")) {
      FInfosDecla = std::make_unique<TInfosDeclaration>();
      // The overall state comes from the first "declaration_bilan", while the loop below adds one
      // entry for each of them.
      FInfosDecla->FEtatDeclaration = TexteEnfant(Enfant(decla, "declaration_bilan"), "etat");
      FInfosDecla->FSIREN = TexteEnfant(Enfant(decla, "declaration_identification"), "SIREN");
      PourChaqueEnfant(decla, "declaration_bilan", [&](const xmlNode* b) {
        TDeclarationBilan& bilan = FInfosDecla->AjouterDeclaBilan();
        PourChaqueEnfant(b, "salarie", [&](const xmlNode* s) { LireSalarie(s, bilan.AjouterSalarie()); });
      });
      PourChaqueEnfant(decla, "declaration_anomalie", [&](const xmlNode* a) {
        TDeclarationAnomalie& ano = FInfosDecla->AjouterDeclaAno();
        LireAnomalie(a, ano);
        // Employees and contracts hang under "environnement", not directly under the anomaly;
        // without that element both lists stay empty.
        if (const xmlNode* env = Enfant(a, "environnement")) {
          PourChaqueEnfant(env, "salarie", [&](const xmlNode* s) { LireSalarie(s, ano.AjouterSalarie()); });
          PourChaqueEnfant(env, "contrat", [&](const xmlNode* c) {
            TContratIdentification& contrat = ano.AjouterContrat();
            contrat.FDateDebutContrat = TexteEnfant(c, "date_debut_contrat");
            contrat.FNumeroContrat = TexteEnfant(c, "numero_contrat");
          });
        }
      });
    }
  } catch (const std::exception&) {
    // The original exception's message is not carried over: callers see this single text whatever
    // step failed. As this leaves the constructor, no partly filled reader reaches them.
    throw EKELException("TLectureNE_DSN.InterpreterXML()", "Erreur de lecture du fichier XML de retour !", 0);
  }
}

std::string TLectureNE_DSN::Serialize() const {
  std::string r;
  if (FInfosEnvoi) r += FInfosEnvoi->Serialize();
  if (FInfosDecla) r += FInfosDecla->Serialize();
  return r;
}

}  // namespace kel
