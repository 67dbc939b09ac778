#!/usr/bin/env python3
"""The raw-pointer guard rejects what is kept and stays silent on what ends with the call."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

GUARD = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "handle_guard", "handle_guard.py")

ENGINE = """
namespace engine {
class Reflectable { public: virtual ~Reflectable() = default; };
class Object : public Reflectable {};
class GameObject final : public Object {};
class Component : public Object {};
class Behaviour : public Component {};
class Sprite : public Object {};
template <class T> class Ref { public: Ref(T*); T* get() const; };
}
class IClickHandler { public: virtual void OnClick() = 0; };
template <class M> class Marked : public engine::Behaviour, public M {};
class IShow {};
class ShowAnimation : public Marked<IShow> {};
struct Plain { int x; };
"""


def run(code):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "engine", "core"))
        os.makedirs(os.path.join(root, "app"))
        with open(os.path.join(root, "engine", "core", "types.h"), "w") as f:
            f.write(ENGINE)
        with open(os.path.join(root, "app", "planted.h"), "w") as f:
            f.write(textwrap.dedent(code))
        p = subprocess.run([sys.executable, GUARD, root], capture_output=True, text=True)
        return p.returncode, p.stdout


class Rejects(unittest.TestCase):
    CASES = {
        "raw member": "class Holder : public engine::Behaviour {\n  engine::GameObject* target = nullptr;\n};\n",
        "raw list": "class Holder {\n std::vector<engine::Sprite*> sprites;\n};\n",
        "reference member": "struct Holder {\n  const engine::GameObject& owner;\n};\n",
        "pointer in a pair": "struct Holder {\n  std::map<int, std::pair<int, engine::Component*>> byId;\n};\n",
        "interface a component implements": "struct Holder {\n  std::vector<IClickHandler*> handlers;\n};\n"
                                            "class Clicky : public engine::Behaviour, public IClickHandler {};\n",
        "marker interface through a template base": "struct Holder {\n  IShow* show;\n};\n",
        "static": "engine::Sprite* Cached() {\n  static engine::Sprite* cached = nullptr;\n  return cached;\n}\n",
        "namespace-scope global": "namespace app {\nengine::GameObject* g_last = nullptr;\n}\n",
        "listener capturing this": textwrap.dedent("""\
            class Button : public engine::Behaviour { public: void Awake(); };
            void Button::Awake() {
              other->onClick.AddListener([this] { Press(); });
            }
            """),
        "listener capturing a raw local": textwrap.dedent("""\
            void Wire(Button* button) {
              engine::GameObject* target = Find();
              button->onClick.AddListener([target] { target->SetActive(false); });
            }
            """),
        "routine capturing a raw local": textwrap.dedent("""\
            class Page : public engine::Behaviour { public: void Open(engine::Sprite* s); };
            void Page::Open(engine::Sprite* s) {
              StartRoutine([this, s] { return Show(s); });
            }
            """),
        "marker without a reason": "struct Holder {\n  engine::GameObject* target;  // handle-guard:\n};\n",
    }

    def test_each_is_rejected(self):
        for name, code in self.CASES.items():
            with self.subTest(name):
                rc, out = run(code)
                self.assertEqual(rc, 1, out)
                self.assertIn("app/planted.h:", out)


class Allows(unittest.TestCase):
    CODE = """\
        #include <functional>
        // A raw member in a comment: engine::GameObject* commented;
        class Holder : public engine::Behaviour {
         public:
          engine::GameObject* Target() const;                  // return value
          void Set(engine::GameObject* target, engine::Sprite& s);  // parameters
          engine::Ref<engine::GameObject> target;
          std::vector<engine::Ref<engine::Sprite>> sprites;
          std::function<void(engine::GameObject*)> onPick;     // an argument type, not kept
          Plain* plain = nullptr;                               // not an engine type
          const char* label = "engine::GameObject* in a string";
          void Awake() {
            engine::GameObject* local = Target();
            auto* other = GetComponent<engine::Behaviour>();
            StartRoutine([this] { return Run(); });
            co_await WaitUntil([local] { return local != nullptr; });
            std::sort(v.begin(), v.end(), [other](int a, int b) { return a < b; });
            button->onClick.AddListener(engine::WhileAlive(this, &Holder::Awake));
          }
          engine::GameObject* owner_ = nullptr;  // handle-guard: owner link, cleared by the owner
        };
        engine::GameObject* Free(engine::Sprite* s) {
          for (engine::GameObject* g : All()) Use(g);
          struct Entry { engine::GameObject* g; };  // a local type: lives with the call
          Entry e{nullptr};
          return nullptr;
        }
        """

    def test_nothing_is_reported(self):
        rc, out = run(self.CODE)
        self.assertEqual(rc, 0, out)


class Tree(unittest.TestCase):
    def test_the_code_base_is_clean(self):
        root = os.path.join(os.path.dirname(__file__), "..", "..", "..")
        p = subprocess.run([sys.executable, GUARD, root], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)


if __name__ == "__main__":
    unittest.main()
