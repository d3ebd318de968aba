#pragma once
// Adds the members of one bound class; made by Binder::Class and Binder::ValueType. Every member is
// recorded with its Lua-facing signature. Parameter names are optional (`{"min", "max"}`); missing
// ones read arg1, arg2, ...
//
//   Method(name, &T::F)              obj:Name(...); call again with the same name to add overloads
//                                    (chosen by argument count and type, first match wins; a number
//                                    with a fraction matches an integer parameter only when no
//                                    overload takes it as it is); pick one of several C++ overloads
//                                    with lua::Resolve<int(int) const>(&T::F)
//   StaticMethod(name, f)            Class.Name(...)
//   Function(name, callable)         free-form: an instance member when the first parameter is T&,
//                                    const T& or T* (or a base of T), static otherwise; a callable
//                                    int(lua_State*) reads its own arguments and returns its result count
//   Property(name, getter, setter?)  obj.name / obj.name = v; getter: member function, data member or
//                                    callable(const T&); setter: member function or callable(T&, V)
//   StaticProperty(name, g, s?)      Class.name; getter: function or pointer to a variable
//   Field(name, &T::member)          a public data member, writable unless const
//   StaticField(name, &variable)     a static variable, writable unless const
//   Constructor<A...>()              Class.New(...) and Class(...): a value type is copied into the
//                                    script, a plain class is made with std::make_shared
//   Base<B>()                        members of B are reachable; objects convert to B
//   Doc(text, {{param, meaning}}?)   describes the member bound just before it (each overload has its
//                                    own), or the class when no member is bound yet: one line saying
//                                    what it does for a script, and the meaning of the parameters whose
//                                    names do not say it. The reference and the annotations carry it;
//                                    a test fails for a member without one (BindRecord::Undescribed)
//
//   b.Class<GameObject>("engine.GameObject")
//       .Method("SetActive", &GameObject::SetActive, {"value"})
//       .Doc("Shows or hides the object and its children.", {{"value", "true to show it"}});
//
// Results go to the script by the conversion rules (Convert.h). A result that is a reference to an
// engine object reaches the script as the object itself (a weak handle). A `const T&` of any other
// class is a copy, which is what const promises. A non-const `T&` of a class that is not an engine
// object does not compile: the script could only be given a copy, and its writes would be lost
// silently. Binding it as a non-owning reference instead was weighed and refused: a script can keep
// a userdata for as long as it likes, and nothing would tell it that the referent has gone (engine
// objects have weak handles for exactly that; plain objects do not). Return a value (T or const T&:
// a copy), a std::shared_ptr<T> (shared with the script) or an engine object.

#include <lua.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/Resolve.h"
#include "runtime/StackGuard.h"
#include "runtime/detail/Callable.h"
#include "runtime/detail/InstanceInvoker.h"
#include "runtime/detail/RawInvoker.h"
#include "runtime/detail/Runtime.h"
#include "runtime/detail/StaticInvoker.h"

namespace lua {

template <class T>
class ClassBuilder {
public:
    using Names = std::vector<std::string>;

    ClassBuilder(lua_State* L, detail::ClassInfo& cls) : _L(L), _cls(cls) {}

    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base class of T");
        StackGuard guard(_L);
        detail::Runtime::From(_L).SetBase(_L, _cls, detail::EnsureClass<B>(_L),
                                          [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

    // Throws std::logic_error for an empty text, one of more than one line, or a note on a parameter the
    // member does not have.
    ClassBuilder& Doc(std::string text, const std::vector<BindRecord::ParamNote>& params = {}) {
        auto& record = detail::Runtime::From(_L).record;
        if (!_last) {
            if (!params.empty()) throw std::logic_error("a class description with parameter notes: " + _cls.name);
            record.DescribeClass(_cls.name, std::move(text));
        } else {
            record.Describe(_cls.name, _last->name, _last->kind, _last->overload, std::move(text), params);
        }
        return *this;
    }

    template <class... A>
    ClassBuilder& Constructor(Names names = {}) {
        static_assert(!std::derived_from<T, engine::Object>, "engine objects are made by the engine, not by scripts");
        static_assert(std::is_constructible_v<T, A...>, "T has no such constructor");
        if (_cls.kind == BindRecord::ClassKind::Value) {
            if constexpr (std::is_copy_constructible_v<T>) {
                auto fn = [](A... a) -> T { return T(std::forward<A>(a)...); };
                AddCall(detail::SetKind::Constructor, "New", BindRecord::MemberKind::Constructor,
                        Make<detail::StaticInvoker<decltype(fn), T, A...>, T, A...>(fn, names));
            }
        } else {
            auto fn = [](A... a) -> std::shared_ptr<T> { return std::make_shared<T>(std::forward<A>(a)...); };
            AddCall(detail::SetKind::Constructor, "New", BindRecord::MemberKind::Constructor,
                    Make<detail::StaticInvoker<decltype(fn), std::shared_ptr<T>, A...>, std::shared_ptr<T>, A...>(
                        fn, names));
        }
        return *this;
    }

    template <class F>
    ClassBuilder& Method(const std::string& name, F f, Names names = {}) {
        using Tr = detail::CallableTraits<F>;
        if constexpr (std::is_member_function_pointer_v<F>) {
            static_assert(std::is_base_of_v<typename Tr::Class, T>, "Method: the member function is not of T");
            AddCall(detail::SetKind::Method, name, BindRecord::MemberKind::Method,
                    MemberCall<typename Tr::Result>(f, static_cast<typename Tr::Args*>(nullptr), names));
        } else {
            static_assert(IsSelf<typename detail::FirstArg<typename Tr::Args>::Type>(),
                          "Method: a callable needs T&, const T& or T* as its first parameter");
            AddCall(detail::SetKind::Method, name, BindRecord::MemberKind::Method,
                    SelfCall<typename Tr::Result>(std::move(f), static_cast<typename Tr::Args*>(nullptr), names));
        }
        return *this;
    }

    template <class F>
    ClassBuilder& StaticMethod(const std::string& name, F f, Names names = {}) {
        using Tr = detail::CallableTraits<F>;
        static_assert(!std::is_member_function_pointer_v<F>, "StaticMethod: use Method for member functions");
        AddCall(detail::SetKind::Static, name, BindRecord::MemberKind::StaticMethod,
                StaticCall<typename Tr::Result>(std::move(f), static_cast<typename Tr::Args*>(nullptr), names));
        return *this;
    }

    template <class F>
    ClassBuilder& Function(const std::string& name, F f, Names names = {}) {
        using Tr = detail::CallableTraits<F>;
        if constexpr (std::is_member_function_pointer_v<F>) {
            return Method(name, f, std::move(names));
        } else if constexpr (std::is_same_v<typename Tr::Args, std::tuple<lua_State*>> &&
                             std::is_same_v<typename Tr::Result, int>) {
            auto invoker = std::make_unique<detail::RawInvoker<F>>(std::move(f));
            invoker->signature.params.push_back({"...", "any", {}});
            invoker->signature.returns.push_back("any");
            AddCall(detail::SetKind::Static, name, BindRecord::MemberKind::StaticMethod, std::move(invoker));
        } else if constexpr (IsSelf<typename detail::FirstArg<typename Tr::Args>::Type>()) {
            AddCall(detail::SetKind::Method, name, BindRecord::MemberKind::Method,
                    SelfCall<typename Tr::Result>(std::move(f), static_cast<typename Tr::Args*>(nullptr), names));
        } else {
            return StaticMethod(name, std::move(f), std::move(names));
        }
        return *this;
    }

    template <class G, class S = std::nullptr_t>
    ClassBuilder& Property(const std::string& name, G getter, S setter = nullptr) {
        auto [get, type] = MakeGetter(getter);
        const bool writable = AddSetter(name, setter);
        AddAccessor(detail::SetKind::Getter, name, std::move(get));
        AddProperty(name, BindRecord::MemberKind::Property, type, writable);
        return *this;
    }

    template <class M, class C>
    ClassBuilder& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member is not of T");
        auto [get, type] = MakeGetter(member);
        bool writable = false;
        if constexpr (!std::is_const_v<M>) writable = AddSetter(name, member);
        detail::OverloadSet& set = AddAccessor(detail::SetKind::Getter, name, std::move(get));
        if (_cls.kind == BindRecord::ClassKind::Value) {
            bool known = false;
            for (const auto* f : _cls.fields) known = known || f == &set;
            if (!known) _cls.fields.push_back(&set);
        }
        AddProperty(name, BindRecord::MemberKind::Field, type, writable);
        return *this;
    }

    template <class G, class S = std::nullptr_t>
    ClassBuilder& StaticProperty(const std::string& name, G getter, S setter = nullptr) {
        std::unique_ptr<detail::Invoker> get;
        std::string type;
        if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
            using V = std::remove_pointer_t<G>;
            auto fn = [getter]() -> const V& { return *getter; };
            get = Make<detail::StaticInvoker<decltype(fn), const V&>, const V&>(fn, {});
            type = detail::ResultText<const V&>();
        } else {
            using Tr = detail::CallableTraits<G>;
            static_assert(std::tuple_size_v<typename Tr::Args> == 0, "StaticProperty: the getter takes no arguments");
            get = Make<detail::StaticInvoker<G, typename Tr::Result>, typename Tr::Result>(getter, {});
            type = detail::ResultText<typename Tr::Result>();
        }
        bool writable = false;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            using Tr = detail::CallableTraits<S>;
            static_assert(std::tuple_size_v<typename Tr::Args> == 1, "StaticProperty: the setter takes one value");
            using V = std::tuple_element_t<0, typename Tr::Args>;
            AddAccessor(detail::SetKind::StaticSetter, name,
                        Make<detail::StaticInvoker<S, void, V>, void, V>(setter, {"value"}));
            writable = true;
        }
        AddAccessor(detail::SetKind::StaticGetter, name, std::move(get));
        AddProperty(name, BindRecord::MemberKind::StaticProperty, type, writable);
        return *this;
    }

    template <class V>
    ClassBuilder& StaticField(const std::string& name, V* variable) {
        auto get = [variable]() -> const V& { return *variable; };
        AddAccessor(detail::SetKind::StaticGetter, name,
                    Make<detail::StaticInvoker<decltype(get), const V&>, const V&>(get, {}));
        if constexpr (!std::is_const_v<V>) {
            auto set = [variable](V value) { *variable = std::move(value); };
            AddAccessor(detail::SetKind::StaticSetter, name,
                        Make<detail::StaticInvoker<decltype(set), void, V>, void, V>(set, {"value"}));
        }
        AddProperty(name, BindRecord::MemberKind::StaticField, detail::ResultText<const V&>(), !std::is_const_v<V>);
        return *this;
    }

private:
    template <class S>
    static constexpr bool IsSelf() {
        if constexpr (std::is_void_v<S>) {
            return false;
        } else {
            using V = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<S>>>;
            return (std::is_pointer_v<S> || std::is_lvalue_reference_v<S>) && std::is_class_v<V> &&
                   std::is_base_of_v<V, T>;
        }
    }
    template <class S>
    static decltype(auto) SelfArg(T* self) {
        if constexpr (std::is_pointer_v<S>) return static_cast<S>(self);
        else return static_cast<S>(*self);
    }

    template <class I, class R, class... A, class Fn>
    static std::unique_ptr<detail::Invoker> Make(Fn fn, const Names& names) {
        static_assert(!detail::LosesWrites<R>(),
                      "a bound function returns T& of a class that is not an engine object: the script would get "
                      "a copy and its writes would be lost; return a value (T or const T&), a std::shared_ptr<T> "
                      "or an engine object");
        auto invoker = std::make_unique<I>(std::move(fn));
        invoker->signature = detail::MakeSignature<R, A...>(names);
        return invoker;
    }

    template <class R, class F, class... A>
    static std::unique_ptr<detail::Invoker> MemberCall(F f, std::tuple<A...>*, const Names& names) {
        auto fn = [f](T* self, A... a) -> R { return (self->*f)(std::forward<A>(a)...); };
        return Make<detail::InstanceInvoker<T, decltype(fn), R, A...>, R, A...>(std::move(fn), names);
    }
    template <class R, class F, class S, class... A>
    static std::unique_ptr<detail::Invoker> SelfCall(F f, std::tuple<S, A...>*, const Names& names) {
        auto fn = [f = std::move(f)](T* self, A... a) -> R { return f(SelfArg<S>(self), std::forward<A>(a)...); };
        return Make<detail::InstanceInvoker<T, decltype(fn), R, A...>, R, A...>(std::move(fn), names);
    }
    template <class R, class F, class... A>
    static std::unique_ptr<detail::Invoker> StaticCall(F f, std::tuple<A...>*, const Names& names) {
        return Make<detail::StaticInvoker<F, R, A...>, R, A...>(std::move(f), names);
    }

    // The getter invoker and its type text.
    template <class G>
    std::pair<std::unique_ptr<detail::Invoker>, std::string> MakeGetter(G getter) {
        if constexpr (std::is_member_object_pointer_v<G>) {
            using M = std::remove_reference_t<decltype(std::declval<T&>().*getter)>;
            auto fn = [getter](T* self) -> const M& { return self->*getter; };
            return {Make<detail::InstanceInvoker<T, decltype(fn), const M&>, const M&>(fn, {}),
                    detail::ResultText<const M&>()};
        } else if constexpr (std::is_member_function_pointer_v<G>) {
            using Tr = detail::CallableTraits<G>;
            using R = typename Tr::Result;
            static_assert(std::tuple_size_v<typename Tr::Args> == 0, "Property: the getter takes no arguments");
            static_assert(std::is_base_of_v<typename Tr::Class, T>, "Property: the getter is not of T");
            auto fn = [getter](T* self) -> R { return (self->*getter)(); };
            return {Make<detail::InstanceInvoker<T, decltype(fn), R>, R>(fn, {}), detail::ResultText<R>()};
        } else {
            using Tr = detail::CallableTraits<G>;
            using R = typename Tr::Result;
            static_assert(std::tuple_size_v<typename Tr::Args> == 1, "Property: the getter takes only the object");
            using S = std::tuple_element_t<0, typename Tr::Args>;
            static_assert(IsSelf<S>(), "Property: the getter's parameter must be T&, const T& or T*");
            auto fn = [getter](T* self) -> R { return getter(SelfArg<S>(self)); };
            return {Make<detail::InstanceInvoker<T, decltype(fn), R>, R>(fn, {}), detail::ResultText<R>()};
        }
    }

    // Adds the setter, if any; returns whether there is one.
    template <class S>
    bool AddSetter(const std::string& name, S setter) {
        if constexpr (std::is_same_v<S, std::nullptr_t>) {
            return false;
        } else if constexpr (std::is_member_object_pointer_v<S>) {
            using M = std::remove_reference_t<decltype(std::declval<T&>().*setter)>;
            auto fn = [setter](T* self, M value) { self->*setter = std::move(value); };
            AddAccessor(detail::SetKind::Setter, name,
                        Make<detail::InstanceInvoker<T, decltype(fn), void, M>, void, M>(fn, {"value"}));
            return true;
        } else if constexpr (std::is_member_function_pointer_v<S>) {
            using Tr = detail::CallableTraits<S>;
            static_assert(std::tuple_size_v<typename Tr::Args> == 1, "Property: the setter takes one value");
            static_assert(std::is_base_of_v<typename Tr::Class, T>, "Property: the setter is not of T");
            using V = std::tuple_element_t<0, typename Tr::Args>;
            auto fn = [setter](T* self, V value) { (self->*setter)(std::forward<V>(value)); };
            AddAccessor(detail::SetKind::Setter, name,
                        Make<detail::InstanceInvoker<T, decltype(fn), void, V>, void, V>(fn, {"value"}));
            return true;
        } else {
            using Tr = detail::CallableTraits<S>;
            static_assert(std::tuple_size_v<typename Tr::Args> == 2, "Property: the setter takes (object, value)");
            using Self = std::tuple_element_t<0, typename Tr::Args>;
            using V = std::tuple_element_t<1, typename Tr::Args>;
            static_assert(IsSelf<Self>(), "Property: the setter's first parameter must be T&, const T& or T*");
            auto fn = [setter](T* self, V value) { setter(SelfArg<Self>(self), std::forward<V>(value)); };
            AddAccessor(detail::SetKind::Setter, name,
                        Make<detail::InstanceInvoker<T, decltype(fn), void, V>, void, V>(fn, {"value"}));
            return true;
        }
    }

    void AddCall(detail::SetKind kind, const std::string& name, BindRecord::MemberKind recordKind,
                 std::unique_ptr<detail::Invoker> invoker) {
        StackGuard guard(_L);
        auto& runtime = detail::Runtime::From(_L);
        detail::OverloadSet& set = runtime.Overloads(_L, _cls, kind, name);
        const std::size_t index = runtime.record.AddOverload(_cls.name, name, recordKind, invoker->signature);
        set.overloads.push_back(std::move(invoker));
        _last = Last{name, recordKind, index};
    }

    // An accessor has one invoker; binding the name again replaces it.
    detail::OverloadSet& AddAccessor(detail::SetKind kind, const std::string& name,
                                     std::unique_ptr<detail::Invoker> invoker) {
        StackGuard guard(_L);
        detail::OverloadSet& set = detail::Runtime::From(_L).Overloads(_L, _cls, kind, name);
        set.overloads.clear();
        set.overloads.push_back(std::move(invoker));
        return set;
    }

    void AddProperty(const std::string& name, BindRecord::MemberKind kind, const std::string& type, bool writable) {
        BindRecord::Member m;
        m.name = name;
        m.kind = kind;
        m.type = type;
        m.readable = true;
        m.writable = writable;
        detail::Runtime::From(_L).record.AddMember(_cls.name, std::move(m));
        _last = Last{name, kind, 0};
    }

    // The member the next Doc describes.
    struct Last {
        std::string name;
        BindRecord::MemberKind kind;
        std::size_t overload;
    };

    lua_State* _L;
    detail::ClassInfo& _cls;
    std::optional<Last> _last;
};

}  // namespace lua
